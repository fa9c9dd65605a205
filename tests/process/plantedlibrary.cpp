// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Stands in for a Brenvik.dll that the tester must not load: one somebody
// left in the folder the operator starts the tester from, or the board
// maker's library where the software-board entry must not reach it. If it is
// loaded anyway, it leaves the file "planted-library-ran" in the working
// folder as it loads, where the tests look for it. It has only
// WD_GetDllVersion, so a program that loads it ends at its next call.
#include <cstdio>

#if defined(_WIN32)
#  include <windows.h>
#  define PLANTED_EXPORT __declspec(dllexport)
#  define PLANTED_CALL __stdcall
#else
#  define PLANTED_EXPORT [[gnu::visibility("default")]]
#  define PLANTED_CALL
#endif

namespace {

void leaveMark()
{
    if (std::FILE *mark = std::fopen("planted-library-ran", "w"))
        std::fclose(mark);
}

} // namespace

#if defined(_WIN32)
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        leaveMark();
    return TRUE;
}
#else
[[gnu::constructor]] void leavePlantedMark()
{
    leaveMark();
}
#endif

extern "C" PLANTED_EXPORT int PLANTED_CALL WD_GetDllVersion(int *versionWord)
{
    if (versionWord)
        *versionWord = 0x7F000000;
    return 0;
}
