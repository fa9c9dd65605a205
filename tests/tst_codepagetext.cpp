// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The binding's reading of the library's 8-bit text (codepagetext.h) gives
// what Qt's own decoder for the system's code page gives: UTF-8 (on Linux,
// and on a Windows whose ANSI code page is 65001) the whole text at once, any
// other Windows code page one character at a time, a character that gives
// nothing showing as U+FFFD. Every text of one and two bytes, every three-byte text that starts
// a multi-byte sequence, and seeded random texts; none with a zero byte, which
// ends the library's text before it is read.
#include "binding/codepagetext.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>

#if defined(Q_OS_WIN)
#  include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes += char(value);
    return bytes;
}

constexpr auto decoderFlags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

// Qt's decoder for the system's code page.
QString readByQt(QByteArrayView bytes)
{
#if defined(Q_OS_WIN)
    if (GetACP() == CP_UTF8)
        return QStringDecoder(QStringDecoder::Utf8, decoderFlags)(bytes);
    QString text;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const bool pair = IsDBCSLeadByte(static_cast<BYTE>(bytes[at])) && at + 1 < bytes.size();
        const qsizetype length = pair ? 2 : 1;
        const QString character = QStringDecoder(QStringDecoder::System, decoderFlags)(bytes.sliced(at, length));
        if (character.isEmpty()) {
            text += QChar::ReplacementCharacter;
            ++at;
        } else {
            text += character;
            at += length;
        }
    }
    return text;
#else
    return QStringDecoder(QStringDecoder::System, decoderFlags)(bytes);
#endif
}

QString readByBinding(QByteArrayView bytes)
{
    const std::u16string text = modHeader::textFromCodePage(std::string_view(bytes.data(), bytes.size()));
    return QStringView(text).toString();
}

} // namespace

class TestCodePageText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsQtsDecoder_data();
    void sameAsQtsDecoder();
};

void TestCodePageText::initTestCase()
{
#if defined(Q_OS_WIN)
    // tests/windows/codepages.sh reads this line to know that the run
    // had the code page it was started for.
    qInfo("ANSI code page %u", GetACP());
#endif
}

void TestCodePageText::sameAsQtsDecoder_data()
{
    QTest::addColumn<QList<QByteArray>>("texts");

    QList<QByteArray> oneAndTwo;
    for (int first = 1; first < 256; ++first) {
        oneAndTwo << bytesOf({first});
        for (int second = 1; second < 256; ++second)
            oneAndTwo << bytesOf({first, second});
    }
    QTest::newRow("every text of one and two bytes") << oneAndTwo;

    QList<QByteArray> sequences;
    for (int first = 0xC0; first <= 0xFF; ++first) {
        for (int second = 0x7F; second <= 0xC0; ++second) {
            for (int third = 1; third < 256; ++third)
                sequences << bytesOf({first, second, third});
        }
    }
    QTest::newRow("three bytes from a lead byte on") << sequences;

    // Mostly the bytes that make and break sequences, so that most texts
    // hold some of each.
    QRandomGenerator random(271828);
    static constexpr int pieces[] = {'a', ' ', '\r', 0x80, 0xBF, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    QList<QByteArray> mixed;
    for (int text = 0; text < 20000; ++text) {
        QByteArray bytes;
        const int length = random.bounded(1, 40);
        for (int i = 0; i < length; ++i) {
            bytes += char(random.bounded(3) == 0 ? pieces[random.bounded(int(std::size(pieces)))]
                                                 : random.bounded(1, 256));
        }
        mixed << bytes;
    }
    QTest::newRow("random texts") << mixed;
}

void TestCodePageText::sameAsQtsDecoder()
{
    QFETCH(QList<QByteArray>, texts);
    for (const QByteArray &bytes : texts) {
        const QString expected = readByQt(bytes);
        const QString actual = readByBinding(bytes);
        if (actual != expected) {
            QFAIL(qPrintable(u"%1 gave %2, Qt %3"_s.arg(QString::fromLatin1(bytes.toHex(' ')),
                                                         QString::fromLatin1(QByteArray(
                                                             reinterpret_cast<const char *>(actual.utf16()),
                                                             actual.size() * 2).toHex(' ')),
                                                         QString::fromLatin1(QByteArray(
                                                             reinterpret_cast<const char *>(expected.utf16()),
                                                             expected.size() * 2).toHex(' ')))));
        }
    }
}

QTEST_APPLESS_MAIN(TestCodePageText)

#include "tst_codepagetext.moc"
