// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "console/outputbox.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

OutputBox::OutputBox(QWidget *parent)
    : QWidget(parent)
    , m_view(new QPlainTextEdit(this))
{
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nobody can type here, so there is nothing to undo; without this every
    // write would also be kept in the undo history.
    m_view->setUndoRedoEnabled(false);

    // What a screen reader announces when it reaches the text.
    m_view->setAccessibleName(QStringLiteral("Test output"));
    m_view->setAccessibleDescription(QStringLiteral("What the last run learned from the board, one result a line"));

    // The view fills the box; the keyboard focus the box gets goes to it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
}

void OutputBox::setText(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const QStringView kept = nul < 0 ? text : text.first(nul);

    // Almost every write is an append: the old text with a piece behind it.
    // Only the piece then goes into the view, so that the lines already there
    // are not laid out again (laying out the whole text at every append
    // would cost a run several times what its appends cost now). A CR ending
    // the old text and an LF starting the piece are one line end in the
    // whole text but two apart, so that case is written whole.
    const bool appends = kept.size() > m_text.size() && kept.startsWith(m_text)
                         && !(m_text.endsWith(u'\r') && kept[m_text.size()] == u'\n');
    if (appends) {
        QTextCursor end(m_view->document());
        end.movePosition(QTextCursor::End);
        end.insertText(kept.sliced(m_text.size()).toString());
        m_text = kept.toString();
    } else if (kept != m_text) {
        m_text = kept.toString();
        m_view->setPlainText(m_text);
    }
    m_view->moveCursor(QTextCursor::Start);
    m_view->verticalScrollBar()->setValue(0);
}
