// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The folder that holds the running program's own file, on Windows: the
// first place Windows looks for a DLL, and where the software board's
// launcher finds what it starts.
#pragma once

#if defined(_WIN32)

#include <windows.h>

#include <string>

// With its trailing separator ("C:\" for a program at the root of C:, never
// the drive-relative "C:"). Empty when it cannot be read, and then
// GetLastError() tells why.
inline std::wstring programFolder()
{
    std::wstring path(32768, L'\0'); // the longest path Windows has
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
        return {};
    if (length >= path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return {};
    }
    path.resize(length);
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        SetLastError(ERROR_BAD_PATHNAME);
        return {};
    }
    return path.substr(0, separator + 1);
}

#endif
