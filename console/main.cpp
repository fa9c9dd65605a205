// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "binding/libraryloader.h"
#include "console/form1.h"
#include "console/loadfailuredialog.h"

#include <QApplication>

#include <algorithm>
#include <cstring>

namespace {

// The switch with which the software-board entries (the launcher on Windows,
// the watchdog-tester-softboard command on Linux) start the program: the
// software board installed with it answers, and no other library can.
constexpr const char *softboardSwitch = "--softboard";

bool hasSwitch(int argc, char **argv, const char *name)
{
    return std::any_of(argv + 1, argv + argc, [name](const char *argument) {
        return std::strcmp(argument, name) == 0;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // Before anything else: every library this process loads from here on,
    // the device library among them, is found without the working folder.
    modHeader::restrictLibrarySearch(argv);
    if (hasSwitch(argc, argv, softboardSwitch))
        modHeader::setLibrarySource(modHeader::LibrarySource::SoftwareBoard);
    QApplication app(argc, argv);
    // Ties the window to its installed menu entry (and so its icon) on
    // desktops that match windows to entries by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(WDT_APP_ID));
    modHeader::setLoadFailureReporter(showLoadFailureDialog);

    Form1 form;
    form.show();
    return QApplication::exec();
}
