// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Text from the device library in the system's 8-bit code page: characters
// the code page maps show as such; bytes it cannot map show as U+FFFD at
// their place, the text around them is kept, and the InfoMessage line keeps
// its CR LF with the next step's lines right behind it. How many U+FFFD a
// stretch of bad bytes gives is the decoder's business (see expectedtext.h).
//
// Linux: CTest runs this under a UTF-8 locale and under the C locale; Qt 6
// reads 8-bit text as UTF-8 in both, so the expectations are the same.
// Windows: the ANSI code page, which wine takes from the locale it starts in.
// Each code page has cases of its own, written from its table: 1252 (a
// single-byte code page), 932 (a double-byte one, whose characters the end of
// the 256 bytes can cut in two) and 65001 (UTF-8, which Windows 10 and 11
// offer as the ANSI code page: the same cases as Linux); under any other code
// page the test functions skip. tests/windows/codepages.sh runs this under
// all three; the code page of a run is printed first.
#include "console/outputbox.h"
#include "expectedtext.h"
#include "form1probe.h"
#include "stepharness.h"

#include <QTest>
#include <QTextDocument>

#if defined(Q_OS_WIN)
#  include "ansicodepage.h"
#else
#  include <clocale>
#  include <langinfo.h>
#endif

using namespace Qt::StringLiterals;
using softboard::Answer;

class TestLibraryText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textShownInTheCodePage_data();
    void textShownInTheCodePage();
    void hostileMessageInACompleteRun_data();
    void hostileMessageInACompleteRun();
};

namespace {

QByteArray letters(qsizetype count)
{
    return QByteArray(count, 'a');
}

// Every byte from 0x80 to 0xFF, in order.
QByteArray highBytes()
{
    QByteArray bytes;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        bytes += char(byte);
    return bytes;
}

#if defined(Q_OS_WIN)

// 1252 from 0x80 to 0xFF, as its table has it. The five bytes it leaves
// undefined Windows passes on as the C1 controls of the same number.
ExpectedText codePage1252HighBytes()
{
    static constexpr char16_t from80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    ExpectedText text;
    for (const char16_t point : from80) {
        if (point < 0xA0)
            text += unmappableOr(QChar(point));
        else
            text += QString(QChar(point));
    }
    for (char16_t point = 0xA0; point <= 0xFF; ++point)
        text += QString(QChar(point));
    return text;
}

void addCodePage1252Rows()
{
    QTest::newRow("1252: E9 is e acute") << "caf\xE9"_ba << ExpectedText(u"caf\u00E9"_s);
    QTest::newRow("1252: every byte from 80 to FF") << highBytes() << codePage1252HighBytes();
    QTest::newRow("1252: UTF-8 of e acute is two characters")
        << "caf\xC3\xA9"_ba << ExpectedText(u"caf\u00C3\u00A9"_s);
    QTest::newRow("1252: byte 256 is a character, terminating byte overwritten")
        << letters(255) + "\xE9\x80" << ExpectedText(QString(255, u'a') + u"\u00E9"_s);
}

void addCodePage932Rows()
{
    QTest::newRow("932: 93 FA 96 7B is Nihon") << "\x93\xFA\x96\x7B"_ba << ExpectedText(u"\u65E5\u672C"_s);
    QTest::newRow("932: hiragana, katakana, middle dot")
        << "\x82\xA0\x83\x41\x81\x45"_ba << ExpectedText(u"\u3042\u30A2\u30FB"_s);
    QTest::newRow("932: half-width katakana are single bytes")
        << "\xB1\xB2" "A\xDF"_ba << ExpectedText(u"\uFF71\uFF72A\uFF9F"_s);
    QTest::newRow("932: UTF-8 of e acute is two half-width katakana")
        << "caf\xC3\xA9"_ba << ExpectedText(u"caf\uFF83\uFF69"_s);
    QTest::newRow("932: double-byte character in bytes 255 and 256")
        << letters(254) + "\x93\xFA" << ExpectedText(QString(254, u'a') + u"\u65E5"_s);
    QTest::newRow("932: double-byte character cut by the 256th byte")
        << letters(255) + "\x93" << QString(255, u'a') + unmappable(1);
    // The second byte stands where the terminating zero belongs: not text.
    QTest::newRow("932: cut at byte 256, terminating byte overwritten")
        << letters(255) + "\x93\xFA" << QString(255, u'a') + unmappable(1);
    QTest::newRow("932: cut after a whole character")
        << letters(253) + "\x93\xFA\x96" << QString(253, u'a') + u"\u65E5"_s + unmappable(1);
    // A lead byte before a byte that cannot be the second byte of a
    // character: the lead byte shows as U+FFFD, the byte after it is text.
    QTest::newRow("932: lead byte before a space") << "A\x93 B"_ba << u"A"_s + unmappable(1) + u" B"_s;
    QTest::newRow("932: lead byte before a digit") << "\x81" "9"_ba << unmappable(1) + u"9"_s;
    QTest::newRow("932: lead byte before DEL") << "A\x93\x7F"_ba << u"A"_s + unmappable(1) + u"\x7F"_s;
    QTest::newRow("932: lead byte before a tab") << "A\xE0\tB"_ba << u"A"_s + unmappable(1) + u"\tB"_s;
    // Bytes 932 leaves undefined; Windows' table gives them U+0080 and the
    // private-use U+F8F0 to U+F8F3.
    QTest::newRow("932: undefined 80 A0 FD FE FF")
        << "A\x80-\xA0-\xFD-\xFE-\xFF-"_ba
        << u"A"_s + unmappableOr(QChar(0x80)) + u"-"_s + unmappableOr(QChar(0xF8F0)) + u"-"_s
               + unmappableOr(QChar(0xF8F1)) + u"-"_s + unmappableOr(QChar(0xF8F2)) + u"-"_s
               + unmappableOr(QChar(0xF8F3)) + u"-"_s;
}

#endif

void addUtf8Rows()
{
    QTest::newRow("lone 0x80") << "A\x80"_ba + "B" << u"A"_s + unmappable(1) + u"B"_s;
    QTest::newRow("lone 0xFF") << "A\xFF"_ba + "B" << u"A"_s + unmappable(1) + u"B"_s;
    QTest::newRow("every byte from 0x80 to 0xFF") << highBytes() << unmappable(128);
    QTest::newRow("overlong zero C0 80 is no NUL") << "A\xC0\x80"_ba + "B" << u"A"_s + unmappable(2) + u"B"_s;
    QTest::newRow("UTF-16 surrogate ED A0 80") << "A\xED\xA0\x80"_ba << u"A"_s + unmappable(3);
    QTest::newRow("beyond U+10FFFF") << "\xF4\x90\x80\x80"_ba << unmappable(4);
    QTest::newRow("sequence broken by a letter") << "\xE2\x82"_ba + "B" << unmappable(2) + u"B"_s;
    QTest::newRow("sequence broken by the zero byte") << "A\xE2\x00\x82"_ba << u"A"_s + unmappable(1);
    QTest::newRow("sequence broken by a sequence")
        << "\xE2\x82\xC3\xA9\xE2\x82"_ba << unmappable(2) + u"\u00E9"_s + unmappable(2);
    QTest::newRow("two-byte sequence cut at byte 256") << letters(255) + "\xC3" << QString(255, u'a') + unmappable(1);
    QTest::newRow("three-byte sequence cut at byte 256")
        << letters(254) + "\xE2\x82" << QString(254, u'a') + unmappable(2);
    QTest::newRow("cut at byte 256, terminating byte overwritten")
        << letters(254) + "\xE2\x82\xAC" << QString(254, u'a') + unmappable(2);
    QTest::newRow("two-byte characters") << "caf\xC3\xA9 \xC3\x9F"_ba << ExpectedText(u"caf\u00E9 \u00DF"_s);
    QTest::newRow("three-byte characters: euro sign, Devanagari ha")
        << "\xE2\x82\xAC \xE0\xA4\xB9"_ba << ExpectedText(u"\u20AC \u0939"_s);
    QTest::newRow("four-byte character") << "A\xF0\x9F\x98\x80"_ba + "B" << ExpectedText(u"A\U0001F600B"_s);
    QTest::newRow("ill-formed byte between characters")
        << "\xC3\xA9\xFF\xE2\x82\xAC"_ba << u"\u00E9"_s + unmappable(1) + u"\u20AC"_s;
    QTest::newRow("sequence cut off at the end") << "A\xE2\x82"_ba << u"A"_s + unmappable(2);
    // A byte order mark is three bytes of text like any other: kept, and a
    // message of nothing else still gets its line.
    QTest::newRow("byte order mark first") << "\xEF\xBB\xBFHi"_ba << ExpectedText(u"\uFEFFHi"_s);
    QTest::newRow("only a byte order mark") << "\xEF\xBB\xBF"_ba << ExpectedText(u"\uFEFF"_s);
}

// 256 bytes that start no UTF-8 sequence (stray continuation bytes, and
// bytes UTF-8 never uses), and one more over the terminating byte.
void addUtf8HostileRow()
{
    QByteArray written;
    for (int i = 0; i < 257; ++i)
        written += char(i % 2 == 0 ? 0x80 + i % 64 : 0xF8 + i % 8);
    QTest::newRow("256 bytes that start no sequence") << written << unmappable(256);
}

} // namespace

void TestLibraryText::initTestCase()
{
#if defined(Q_OS_WIN)
    // tests/windows/codepages.sh reads this line to know that the run
    // had the code page it was started for.
    qInfo("ANSI code page %u", AnsiCodePage::number());
#else
    // What the run found: LC_ALL as CTest set it, and the character set the
    // process ended up with once Qt had started.
    qInfo("LC_ALL=%s, LC_CTYPE now %s, code set %s", qgetenv("LC_ALL").constData(), std::setlocale(LC_CTYPE, nullptr),
          nl_langinfo(CODESET));
#endif
}

void TestLibraryText::textShownInTheCodePage_data()
{
    QTest::addColumn<QByteArray>("written"); // what the library writes into MsgBuffer2
    QTest::addColumn<ExpectedText>("shown"); // what follows "InfoMessage: "

#if defined(Q_OS_WIN)
    if (AnsiCodePage::number() == 1252)
        addCodePage1252Rows();
    else if (AnsiCodePage::number() == 932)
        addCodePage932Rows();
    else if (AnsiCodePage::number() == 65001)
        addUtf8Rows();
#else
    addUtf8Rows();
#endif
}

void TestLibraryText::textShownInTheCodePage()
{
    // A code page without cases of its own: the data function added none.
    if (!QTest::currentDataTag())
        QSKIP("no cases for this code page");
    QFETCH(QByteArray, written);
    QFETCH(ExpectedText, shown);
    const ExpectedText line = u"InfoMessage: "_s + shown + u"\r\n"_s;

    StepHarness harness;
    softboard::next(SOFTBOARD_WD_GetErrorInfoMsg, Answer().bytes(1, written));
    const StepOutcome outcome = harness.run(u"GetTextMessages");
    VERIFY_OUTCOME(outcome, line, 0);
    // What the box displays holds the same characters, replacements included
    // (its raw text: the plain text turns a no-break space into a space).
    QVERIFY(shown.isIn(Form1Probe::display(harness.form).document()->toRawText()));

    // The run's next step writes on the line after it.
    QVERIFY(Form1Probe::runStep(harness.form, u"TestBoardInfo"));
    const QString text = Form1Probe::text(harness.form);
    QVERIFY2((line + u"-- Type    -- Board Type = "_s).isIn(text), qPrintable(spelled(text)));
}

void TestLibraryText::hostileMessageInACompleteRun_data()
{
    QTest::addColumn<QByteArray>("written"); // 257 bytes: the terminating byte overwritten too
    QTest::addColumn<ExpectedText>("shown");

#if defined(Q_OS_WIN)
    if (AnsiCodePage::number() == 1252) {
        QTest::newRow("1252: every high byte twice")
            << highBytes() + highBytes() + '\xE9' << codePage1252HighBytes() + codePage1252HighBytes();
    } else if (AnsiCodePage::number() == 932) {
        // Lead bytes, each before a byte that cannot follow it, the last lead
        // byte cut off by the end of the 256 bytes.
        const QByteArray noSecondByte = " 0123456789?";
        QByteArray written = "x";
        ExpectedText shown = u"x"_s;
        for (int i = 0; i < 127; ++i) {
            const char after = noSecondByte[i % noSecondByte.size()];
            written += char(i % 2 == 0 ? 0x81 + i % 31 : 0xE0 + i % 29);
            written += after;
            shown += unmappable(1) + QString(QChar::fromLatin1(after));
        }
        QTest::newRow("932: lead bytes that make no character")
            << written + "\x93\xFA" << shown + unmappable(1);
    } else if (AnsiCodePage::number() == 65001) {
        addUtf8HostileRow();
    }
#else
    addUtf8HostileRow();
#endif
}

void TestLibraryText::hostileMessageInACompleteRun()
{
    // A code page without cases of its own: the data function added none.
    if (!QTest::currentDataTag())
        QSKIP("no cases for this code page");
    QFETCH(QByteArray, written);
    QFETCH(ExpectedText, shown);
    QCOMPARE(written.size(), 257);
    // The first buffer filled with text that is never shown.
    softboard::reset();
    softboard::next(SOFTBOARD_WD_GetErrorInfoMsg, Answer().bytes(0, QByteArray(257, 'X')).bytes(1, written));

    Form1 form;
    Form1Probe::startButton(form).click();

    const QString text = Form1Probe::text(form);
    const ExpectedText line = u"\r\nInfoMessage: "_s + shown + u"\r\n-- Type    -- Board Type = "_s;
    QVERIFY2(line.isIn(text), qPrintable(spelled(text)));
    QVERIFY(!text.contains(u'X'));
    QVERIFY(text.endsWith(u"\r\nWDog Closed.\r\n"_s));
    QCOMPARE(text.count(u"\r\n"_s), 33); // the default board's 32 lines and the empty first one
}

QTEST_MAIN(TestLibraryText)
#include "tst_librarytext.moc"
