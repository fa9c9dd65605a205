// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The transcripts of complete runs kept in tests/golden (GOLDEN_DIR, set by
// the test's build): the log with LF line ends; the calls as they arrived in
// the library (.calls: arguments and the presets of the outputs); and the
// calls as the software board's SOFTBOARD_TRACE prints them when they return
// (.trace: arguments and what the outputs then hold).
#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

inline QString golden(const QString &name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}
