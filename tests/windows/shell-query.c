// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

/* Asks the Windows shell (under wine, wine's) what the installer checks need
 * to know, so that they rely on the shell's answers rather than on folder
 * names of their own:
 *
 *   shell-query.exe folders          the folders an installer puts things in:
 *                                    "common-programs=...", "common-desktop=...",
 *                                    "user-programs=...", "user-desktop=...",
 *                                    "program-files=..." (as a 32-bit program
 *                                    sees it)
 *   shell-query.exe shortcut FILE    what shortcut FILE (.lnk) starts, as the
 *                                    shell reads it: "target=...",
 *                                    "arguments=...", "folder=..." (working folder)
 *
 * One "name=value" line each, in UTF-8; status 0, or 1 with a reason on
 * standard error. A console program, built with mingw-w64. */
#define COBJMACROS
#include <windows.h>
#include <shlobj.h>
#include <stdio.h>

static void print(const char *name, const wchar_t *value)
{
    char bytes[4 * MAX_PATH + 1];
    if (!WideCharToMultiByte(CP_UTF8, 0, value, -1, bytes, sizeof bytes, NULL, NULL))
        bytes[0] = '\0';
    printf("%s=%s\n", name, bytes);
}

static int folders(void)
{
    static const struct {
        const char *name;
        int csidl;
    } known[] = {
        {"common-programs", CSIDL_COMMON_PROGRAMS}, {"common-desktop", CSIDL_COMMON_DESKTOPDIRECTORY},
        {"user-programs", CSIDL_PROGRAMS},          {"user-desktop", CSIDL_DESKTOPDIRECTORY},
        {"program-files", CSIDL_PROGRAM_FILES},
    };
    for (size_t i = 0; i < sizeof known / sizeof known[0]; ++i) {
        wchar_t path[MAX_PATH];
        const HRESULT result = SHGetFolderPathW(NULL, known[i].csidl, NULL, SHGFP_TYPE_CURRENT, path);
        if (FAILED(result)) {
            fprintf(stderr, "cannot find the folder %s: error 0x%08lx\n", known[i].name, (unsigned long)result);
            return 1;
        }
        print(known[i].name, path);
    }
    return 0;
}

static int shortcut(const wchar_t *file)
{
    HRESULT result = CoInitialize(NULL);
    IShellLinkW *link = NULL;
    IPersistFile *persist = NULL;
    if (SUCCEEDED(result))
        result = CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW, (void **)&link);
    if (SUCCEEDED(result))
        result = IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void **)&persist);
    if (SUCCEEDED(result))
        result = IPersistFile_Load(persist, file, STGM_READ);
    wchar_t target[MAX_PATH] = L"", arguments[MAX_PATH] = L"", folder[MAX_PATH] = L"";
    /* The path as stored, not resolved anew: a shortcut whose target is
     * gone must show that, not be mended. */
    if (SUCCEEDED(result))
        result = IShellLinkW_GetPath(link, target, MAX_PATH, NULL, SLGP_RAWPATH);
    if (SUCCEEDED(result))
        result = IShellLinkW_GetArguments(link, arguments, MAX_PATH);
    if (SUCCEEDED(result))
        result = IShellLinkW_GetWorkingDirectory(link, folder, MAX_PATH);
    if (persist)
        IPersistFile_Release(persist);
    if (link)
        IShellLinkW_Release(link);
    if (FAILED(result)) {
        fprintf(stderr, "cannot read the shortcut: error 0x%08lx\n", (unsigned long)result);
        return 1;
    }
    print("target", target);
    print("arguments", arguments);
    print("folder", folder);
    return 0;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc == 2 && !wcscmp(argv[1], L"folders"))
        return folders();
    if (argc == 3 && !wcscmp(argv[1], L"shortcut"))
        return shortcut(argv[2]);
    fprintf(stderr, "usage: shell-query.exe folders | shortcut FILE.lnk\n");
    return 2;
}
