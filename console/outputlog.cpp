// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "console/outputlog.h"

#include "console/outputbox.h"

// Forwards clearing, appending and repainting to the output box, whose text is the whole log.
void OutputLog::clear()
{
    m_box.setText(QStringView());
}

void OutputLog::append(const QString &piece)
{
    // A piece holding a NUL ends the log there, since the box keeps only the text before it.
    m_box.setText(m_box.text() + piece);
}

void OutputLog::refresh()
{
    m_box.repaint();
}
