// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The tester's output box: a read-only multi-line text box whose text only
// the output log writes (outputlog.h), and whose screen always shows exactly
// that text.
//
// Qt's text document folds every line end into a paragraph break, so reading
// its plain text back would turn CR LF into LF. The box therefore keeps its
// text verbatim and shows it through a text view of its own that nothing else
// can write to; the operator can select and copy but not type.
#pragma once

#include <QString>
#include <QWidget>

class OutputLog;
class QPlainTextEdit;

class OutputBox : public QWidget
{
    Q_OBJECT

public:
    explicit OutputBox(QWidget *parent = nullptr);

    // The whole text, exactly as the log last wrote it.
    QString text() const { return m_text; }

private:
    friend class OutputLog;

    // Replaces the whole text. The text ends at its first NUL character;
    // the caret goes to the start and the box shows its first line.
    void setText(QStringView text);

    QPlainTextEdit *const m_view;
    QString m_text;
};
