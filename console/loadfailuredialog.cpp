// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "console/loadfailuredialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

// Fits the LoadFailureReporter signature; the loader calls it just before the process ends at
// once.
void showLoadFailureDialog(const char *reason)
{
    // The box blocks until dismissed, and the reason arrives as local 8-bit text.
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Device library error"),
                          QString::fromLocal8Bit(reason));
}
