#include "binding/libraryloader.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(_WIN32)
#  include "binding/programfolder.h"

#  include <windows.h>
#else
#  include "binding/librarysearchpath.h"

#  include <cerrno>
#  include <cstring>
#  include <dlfcn.h>
#  include <unistd.h>
#endif

namespace modHeader {
namespace {

LoadFailureReporter failureReporter = nullptr;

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

HMODULE libraryHandle()
{
    static const HMODULE handle = [] {
        const HMODULE loaded = LoadLibraryA(libraryFileName);
        if (!loaded) {
            const DWORD error = GetLastError();
            endProgram(std::string("Cannot load the device library ") + libraryFileName + ": " +
                       systemErrorText(error, libraryFileName));
        }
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

void *libraryHandle()
{
    static void *const handle = [] {
        void *loaded = dlopen(libraryFileName, RTLD_NOW | RTLD_LOCAL);
        if (!loaded)
            endProgram(std::string("Cannot load the device library: ") + dlerror());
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

void setLoadFailureReporter(LoadFailureReporter reporter)
{
    failureReporter = reporter;
}

void *libraryFunction(const char *name)
{
    return findFunction(name);
}

} // namespace modHeader
