#include "binding/libraryloader.h"
#include "console/form1.h"
#include "console/loadfailuredialog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before anything else: every library this process loads from here on,
    // the device library among them, is found without the working folder.
    modHeader::restrictLibrarySearch(argv);
    QApplication app(argc, argv);
    // Ties the window to its installed menu entry (and so its icon) on
    // desktops that match windows to entries by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.watchdogtester.WatchdogTester"));
    modHeader::setLoadFailureReporter(showLoadFailureDialog);

    Form1 form;
    form.show();
    return QApplication::exec();
}
