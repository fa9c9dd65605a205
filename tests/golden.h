// The transcripts of complete runs kept in tests/golden (GOLDEN_DIR, set by
// the test's build): the log with LF line ends, and the calls.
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
