// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Starts the tester on the software board, on Windows. This launcher sits in
// the software board's own folder, beside its Brenvik.dll: it starts
// ..\watchdog-tester.exe with --softboard before the arguments it was given,
// waits for it and ends with its exit status. With that switch the program
// loads the Brenvik.dll of this folder by its full path and no other, so a
// maker's Brenvik.dll beside the program, in the system folders or on PATH
// is never reached. The folder is on no search path, so the program started
// any other way uses the board maker's library. A windowed program, so that
// no console window opens.
#include "binding/programfolder.h"

#include <windows.h>

#include <string>

namespace {

const wchar_t *const title = L"" WDT_SOFTBOARD_ENTRY_NAME;

// The folder above `folder`, both with their trailing separator; empty when
// there is none.
std::wstring parentFolder(const std::wstring &folder)
{
    if (folder.size() < 2)
        return {};
    const std::size_t separator = folder.find_last_of(L"\\/", folder.size() - 2);
    return separator == std::wstring::npos ? std::wstring() : folder.substr(0, separator + 1);
}

// What follows the program name in a command line, as Windows splits off
// the first argument: up to the closing quote when it starts with one,
// otherwise up to the first blank.
std::wstring argumentsOf(const wchar_t *commandLine)
{
    const wchar_t *at = commandLine;
    if (*at == L'"') {
        ++at;
        while (*at && *at != L'"')
            ++at;
        if (*at)
            ++at;
    } else {
        while (*at && *at != L' ' && *at != L'\t')
            ++at;
    }
    while (*at == L' ' || *at == L'\t')
        ++at;
    return at;
}

// Shows what went wrong in a dialog and on standard error, with the
// system's text for `error` when there is one (0: the sentence says it all),
// and gives the launcher's exit status.
int fail(const std::wstring &what, DWORD error)
{
    std::wstring text = what;
    if (error != 0) {
        wchar_t *reason = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t *>(&reason), 0, nullptr);
        text += L"\n\n" + (reason ? std::wstring(reason) : L"Windows error " + std::to_wstring(error));
        LocalFree(reason);
    }
    const HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    if (standardError != nullptr && standardError != INVALID_HANDLE_VALUE) {
        const std::wstring line = text + L"\r\n";
        const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0,
                                             nullptr, nullptr);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size, nullptr,
                            nullptr);
        DWORD written = 0;
        WriteFile(standardError, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    MessageBoxW(nullptr, text.c_str(), title, MB_OK | MB_ICONERROR);
    return 1;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The launcher's own folder, which holds the software board; the program
    // is in the folder above.
    const std::wstring folder = programFolder();
    if (folder.empty())
        return fail(L"Cannot find the launcher's own folder.", GetLastError());
    const std::wstring programDir = parentFolder(folder);
    if (programDir.empty())
        return fail(L"The launcher is in " + folder + L", which has no folder above it for " WDT_PROGRAM_FILE ". "
                    L"It belongs in the softboard folder beside the tester.", 0);

    const std::wstring program = programDir + L"" WDT_PROGRAM_FILE;
    std::wstring commandLine = L'"' + program + L"\" --softboard";
    const std::wstring arguments = argumentsOf(GetCommandLineW());
    if (!arguments.empty())
        commandLine += L' ' + arguments;

    // The program writes the same reports to standard error as to its
    // dialogs: hand it the launcher's standard handles, so that they reach
    // wherever the launcher's own would.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started))
        return fail(L"Cannot start " + program + L".", GetLastError());
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hProcess);
    return static_cast<int>(status);
}
