// The folder that holds the running program's own file, on Windows: the
// first place Windows looks for a DLL, and where the software board's
// launcher finds what it starts.
#pragma once

#if defined(_WIN32)

#include <windows.h>

#include <string>

// With its trailing separator ("C:\" for a program at the root of C:, never
// the drive-relative "C:"); empty when it cannot be read.
inline std::wstring programFolder()
{
    std::wstring path(32768, L'\0'); // the longest path Windows has
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size())
        return {};
    path.resize(length);
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

#endif
