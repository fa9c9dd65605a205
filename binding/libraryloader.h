// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Loads the device library by its bare file name and finds its functions.
//
// A library or function that cannot be found is not something the program
// can work around: the reason is written to standard error, handed to the
// reporter the program installed (the window shows it in a dialog), and the
// process ends with a non-zero status. Nothing after the failing call runs.
#pragma once

namespace modHeader {

// The file name the library is loaded by, on every platform.
inline constexpr const char *libraryFileName = "Brenvik.dll";

// Which library the program's calls go to.
enum class LibrarySource {
    // The board maker's library: its bare file name, found by the platform's
    // normal search (never in the working folder, see restrictLibrarySearch).
    PlatformSearch,
    // The software board installed with the program, in a folder fixed
    // relative to the program's own file, loaded by
    // that full path and from nowhere else: a missing or broken file there
    // ends the program with the reason, never with a fall-back to the search
    // that could reach a real board.
    SoftwareBoard,
};

// Chooses where the library comes from; PlatformSearch unless called. Takes
// effect at the first library call, so the program calls it before any.
void setLibrarySource(LibrarySource source);

// Takes the working folder out of the search for the device library, for
// the whole life of the process. The program calls it first thing in main,
// so that every library loaded after it is covered (those the program is
// linked with are loaded by the system before main runs):
// - On Linux the loader fixes its search path when the process starts, and
//   reads an empty entry of LD_LIBRARY_PATH as the working folder. When there
//   is one, this starts the program anew (same file, same arguments, same
//   process) with the empty entries left out; otherwise it does nothing.
// - On Windows the working folder is part of the DLL search unless a DLL
//   folder is named: this names the program's own folder, which Windows
//   searches first anyway.
// When that cannot be done, the program ends with the reason on standard
// error, before it loads the device library or any plugin.
void restrictLibrarySearch(char **argv);

using LoadFailureReporter = void (*)(const char *reason);

// Installs the function that shows a load failure to the operator before the
// program ends; nullptr leaves standard error as the only report.
void setLoadFailureReporter(LoadFailureReporter reporter);

// The address of the library function `name`, loading the library first when
// this is the first lookup. Does not return when either cannot be found. Once
// the library is loaded, standard error names the file it came from, so the
// operator can tell which board answers.
void *libraryFunction(const char *name);

} // namespace modHeader
