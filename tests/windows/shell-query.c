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
 *   shell-query.exe window-text TITLE
 *                                    what the visible window titled TITLE
 *                                    (blanks at the title's end aside)
 *                                    shows, an installer's page or a
 *                                    message box: its title, then the text
 *                                    of each of its visible controls as the
 *                                    control gives it, each followed by a
 *                                    line break
 *
 * One "name=value" line each (window-text: texts as they are), in UTF-8;
 * status 0, or 1 with a reason on standard error. A console program, built
 * with mingw-w64. */
#define COBJMACROS
#include <windows.h>
#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>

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

/* The text of a window of any process, which WM_GETTEXT hands across. */
static void print_text(HWND window)
{
    DWORD_PTR length = 0, copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return;
    wchar_t *text = calloc(length + 1, sizeof *text);
    if (text && SendMessageTimeoutW(window, WM_GETTEXT, length + 1, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, &copied)) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
        char *bytes = size > 0 ? malloc(size) : NULL;
        if (bytes && WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, size, NULL, NULL))
            printf("%s\n", bytes);
        free(bytes);
    }
    free(text);
}

struct titled {
    const wchar_t *title;
    HWND window;
};

static BOOL CALLBACK find_titled(HWND window, LPARAM data)
{
    struct titled *search = (struct titled *)data;
    wchar_t title[256];
    int length = GetWindowTextW(window, title, 256);
    /* An installer's pages may end the title with a blank. */
    while (length > 0 && title[length - 1] == L' ')
        title[--length] = L'\0';
    if (IsWindowVisible(window) && length > 0 && !wcscmp(title, search->title)) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

static BOOL CALLBACK print_control(HWND control, LPARAM unused)
{
    (void)unused;
    if (IsWindowVisible(control))
        print_text(control);
    return TRUE;
}

static int window_text(const wchar_t *title)
{
    struct titled search = {title, NULL};
    EnumWindows(find_titled, (LPARAM)&search);
    if (!search.window) {
        fprintf(stderr, "no visible window has that title\n");
        return 1;
    }
    print_text(search.window);
    /* Every control below it, those of an inner dialog too. */
    EnumChildWindows(search.window, print_control, 0);
    return 0;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc == 2 && !wcscmp(argv[1], L"folders"))
        return folders();
    if (argc == 3 && !wcscmp(argv[1], L"shortcut"))
        return shortcut(argv[2]);
    if (argc == 3 && !wcscmp(argv[1], L"window-text"))
        return window_text(argv[2]);
    fprintf(stderr, "usage: shell-query.exe folders | shortcut FILE.lnk | window-text TITLE\n");
    return 2;
}
