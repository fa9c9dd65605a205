// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "binding/libraryloader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#  include "binding/programfolder.h"

#  include <windows.h>
#else
#  include "binding/librarysearchpath.h"

#  include <cerrno>
#  include <climits>
#  include <cstring>
#  include <dlfcn.h>
#  include <link.h>
#  include <unistd.h>
#endif

// The software board's folder relative to the program's, as the build and
// the install lay them out (set by the build).
#if !defined(WDT_SOFTBOARD_FROM_PROGRAM)
#  error "WDT_SOFTBOARD_FROM_PROGRAM must name the software board's folder relative to the program's"
#endif

namespace modHeader {
namespace {

LoadFailureReporter failureReporter = nullptr;
LibrarySource librarySource = LibrarySource::PlatformSearch;

// The software board's file, given the folder that holds the program.
std::filesystem::path softboardFile(const std::filesystem::path &programFolder)
{
    return (programFolder / WDT_SOFTBOARD_FROM_PROGRAM / libraryFileName).lexically_normal();
}

void reportLoadedFile(const std::string &file)
{
    std::fprintf(stderr, "Loaded the device library %s\n", file.c_str());
    std::fflush(stderr);
}

[[noreturn]] void endProgram(const std::string &reason)
{
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::fflush(stderr);
    if (failureReporter)
        failureReporter(reason.c_str());
    // End at once: no destructors, no atexit handlers, nothing that could
    // call into the library again or pretend the run went on.
    std::_Exit(EXIT_FAILURE);
}

#if defined(_WIN32)

// The system's text for an error code, without the line end it comes with.
// Some texts have a place for the file concerned ("%1 is not a valid Win32
// application.", what a 64-bit program gets for a 32-bit DLL): `subject`
// takes it, rather than the bare "%1" reaching the operator.
std::string systemErrorText(DWORD error, const std::string &subject)
{
    char text[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text, sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
        --length;
    if (length == 0)
        return "unknown error " + std::to_string(error);
    std::string reason(text, length);
    for (std::size_t at = reason.find("%1"); at != std::string::npos; at = reason.find("%1", at + subject.size()))
        reason.replace(at, 2, subject);
    return reason;
}

// `text` in the ANSI code page, the program's 8-bit text for messages.
std::string ansiText(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                            nullptr);
    return bytes;
}

[[noreturn]] void endLoadFailure(const std::string &file, DWORD error)
{
    endProgram("Cannot load the device library " + file + ": " + systemErrorText(error, file));
}

HMODULE loadLibrary()
{
    if (librarySource == LibrarySource::PlatformSearch) {
        const HMODULE loaded = LoadLibraryA(libraryFileName);
        if (!loaded) {
            const DWORD error = GetLastError();
            endLoadFailure(libraryFileName, error);
        }
        return loaded;
    }
    const std::wstring folder = programFolder();
    if (folder.empty()) {
        const DWORD error = GetLastError();
        endProgram("Cannot load the device library of the software board: the program's own folder cannot be "
                   "read: " + systemErrorText(error, "the program"));
    }
    std::filesystem::path file = softboardFile(folder);
    file.make_preferred();
    // That file and nothing else; its own imports are searched from its
    // folder first.
    const HMODULE loaded = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!loaded) {
        const DWORD error = GetLastError(); // before the conversion below can change it
        endLoadFailure(ansiText(file.wstring()), error);
    }
    return loaded;
}

HMODULE libraryHandle()
{
    static const HMODULE handle = [] {
        const HMODULE loaded = loadLibrary();
        std::wstring file(32768, L'\0'); // the longest path Windows has
        const DWORD length = GetModuleFileNameW(loaded, file.data(), static_cast<DWORD>(file.size()));
        file.resize(length < file.size() ? length : 0);
        reportLoadedFile(file.empty() ? std::string(libraryFileName) : ansiText(file));
        return loaded;
    }();
    return handle;
}

void *findFunction(const char *name)
{
    if (FARPROC function = GetProcAddress(libraryHandle(), name))
        return reinterpret_cast<void *>(function);
    const DWORD error = GetLastError();
    endProgram(std::string("Cannot find the function ") + name + " in the device library " + libraryFileName +
               ": " + systemErrorText(error, name));
}

#else

void *loadLibrary()
{
    std::string file = libraryFileName;
    if (librarySource == LibrarySource::SoftwareBoard) {
        // The kernel's name for the program's file has no symbolic link in
        // it, so ".." from its folder leads where it does on disk.
        std::string program(PATH_MAX, '\0');
        const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) {
            const int error = length <= 0 ? errno : ENAMETOOLONG;
            endProgram(std::string("Cannot load the device library of the software board: the program's own file "
                                   "cannot be read: ") +
                       std::strerror(error));
        }
        program.resize(static_cast<std::size_t>(length));
        // A name with a slash is that file: dlopen does not search for it.
        file = softboardFile(std::filesystem::path(program).parent_path()).string();
    }
    void *loaded = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded)
        endProgram(std::string("Cannot load the device library: ") + dlerror());
    return loaded;
}

// The full path of the file the loader took for `library`.
std::string loadedFile(void *library)
{
    link_map *map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return libraryFileName;
    char resolved[PATH_MAX];
    return realpath(map->l_name, resolved) ? resolved : map->l_name;
}

void *libraryHandle()
{
    static void *const handle = [] {
        void *loaded = loadLibrary();
        reportLoadedFile(loadedFile(loaded));
        return loaded;
    }();
    return handle;
}

void *findFunction(const char *name)
{
    void *library = libraryHandle();
    dlerror(); // clear an older error so that the one read below is this lookup's
    if (void *function = dlsym(library, name))
        return function;
    const char *reason = dlerror();
    endProgram(std::string("Cannot find the function ") + name + " in the device library: " +
               (reason ? reason : "the symbol is null"));
}

#endif

} // namespace

#if defined(_WIN32)

void restrictLibrarySearch(char ** /*argv*/)
{
    // Windows also searches the working folder for a bare file name, so a
    // Brenvik.dll placed wherever the operator starts the program from would
    // run. Naming a DLL folder takes the working folder out of the search;
    // the program's own folder, searched first anyway, is that folder. (An
    // empty name does the same on Windows, but wine ignores it.) The system
    // folders and PATH still serve.
    const std::wstring folder = programFolder();
    if (folder.empty() || !SetDllDirectoryW(folder.c_str())) {
        const DWORD error = GetLastError();
        endProgram("Cannot take the working folder out of the library search: " +
                   systemErrorText(error, "the program's folder"));
    }
}

#else

void restrictLibrarySearch(char **argv)
{
    const char *path = std::getenv("LD_LIBRARY_PATH");
    if (!path)
        return;
    const std::optional<std::string> kept = libraryPathWithoutEmptyEntries(path);
    if (!kept)
        return;
    // The loader read the search path when this process started; only a new
    // start makes it read the one without the working folder. The new start
    // finds no empty entry, so it goes on past this point.
    if (kept->empty())
        unsetenv("LD_LIBRARY_PATH");
    else
        setenv("LD_LIBRARY_PATH", kept->c_str(), 1);
    execv("/proc/self/exe", argv);
    const int error = errno;
    endProgram(std::string("Cannot start the program again without the working folder in LD_LIBRARY_PATH: ") +
               std::strerror(error));
}

#endif

void setLibrarySource(LibrarySource source)
{
    librarySource = source;
}

void setLoadFailureReporter(LoadFailureReporter reporter)
{
    failureReporter = reporter;
}

void *libraryFunction(const char *name)
{
    return findFunction(name);
}

} // namespace modHeader
