// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The text a step must add to the log, where part of it comes from bytes the
// 8-bit code page cannot map. The program promises that such bytes show as
// U+FFFD at their place, with the text around them kept; how many U+FFFD a
// stretch of them gives is the decoder's choice (one per byte, one per
// maximal subpart as Unicode recommends, or one for the stretch). So a
// stretch of n such bytes matches one to n U+FFFD, and everything else must
// match exactly. Only U+FFFD counts: the code pages' own default characters
// ('?', U+30FB) are also ordinary characters of their text.
#pragma once

#include <QMetaType>
#include <QRegularExpression>
#include <QString>

// A text with line breaks and anything outside printable ASCII spelled out,
// so that a difference shows in a failure message.
inline QString spelled(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'\r')
            out += u"\\r";
        else if (c == u'\n')
            out += u"\\n";
        else if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            out += QStringLiteral("\\u{%1}").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

class ExpectedText
{
public:
    ExpectedText() = default;
    // Implicit: a plain text is an expectation matched exactly.
    ExpectedText(const QString &literal) { *this += literal; }

    ExpectedText &operator+=(const QString &literal)
    {
        m_example += literal;
        m_spelled += spelled(literal);
        m_pattern += QRegularExpression::escape(literal);
        return *this;
    }

    ExpectedText &operator+=(const ExpectedText &more)
    {
        m_example += more.m_example;
        m_spelled += more.m_spelled;
        m_pattern += more.m_pattern;
        m_exact = m_exact && more.m_exact;
        return *this;
    }

    // `bytes` bytes in a row that no well-formed sequence covers.
    ExpectedText &unmappable(qsizetype bytes)
    {
        m_example += QString(bytes, QChar(0xFFFD));
        m_spelled += QStringLiteral("\\u{fffd}{1,%1}").arg(bytes);
        m_pattern += QStringLiteral("\\x{FFFD}{1,%1}").arg(bytes);
        m_exact = false;
        return *this;
    }

    // One byte that the code page leaves undefined, but to which Windows'
    // table gives a stand-in of its own (1252's 0x81 is U+0081, 932's 0xA0
    // U+F8F0): shown as U+FFFD or as that stand-in, never left out.
    ExpectedText &unmappableOr(QChar standIn)
    {
        m_example += QChar(0xFFFD);
        m_spelled += QStringLiteral("[\\u{fffd}%1]").arg(spelled(QString(standIn)));
        m_pattern += QStringLiteral("[\\x{FFFD}\\x{%1}]").arg(standIn.unicode(), 4, 16, QChar(u'0'));
        m_exact = false;
        return *this;
    }

    bool isExact() const { return m_exact; }

    // The text with one U+FFFD for every unmappable byte.
    const QString &example() const { return m_example; }

    // The text as spelled() writes it, a stretch of n unmappable bytes as
    // \u{fffd}{1,n}.
    const QString &spelledOut() const { return m_spelled; }

    bool matches(const QString &text) const
    {
        if (m_exact)
            return text == m_example;
        return QRegularExpression(QRegularExpression::anchoredPattern(m_pattern)).match(text).hasMatch();
    }

    // Whether the text holds this expectation somewhere.
    bool isIn(const QString &text) const
    {
        if (m_exact)
            return text.contains(m_example);
        return QRegularExpression(m_pattern).match(text).hasMatch();
    }

private:
    QString m_example;
    QString m_spelled;
    QString m_pattern; // a regular expression for the whole text
    bool m_exact = true;
};

inline ExpectedText operator+(ExpectedText text, const ExpectedText &more)
{
    return text += more;
}

inline ExpectedText unmappable(qsizetype bytes)
{
    return ExpectedText().unmappable(bytes);
}

inline ExpectedText unmappableOr(QChar standIn)
{
    return ExpectedText().unmappableOr(standIn);
}

Q_DECLARE_METATYPE(ExpectedText)
