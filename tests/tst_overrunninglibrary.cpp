// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// A device library that writes past the end of the buffers it is handed:
// behind each lies a zeroed margin that nothing reads, so the program's own
// memory stays whole (AddressSanitizer watches) and every line comes out as
// it would from a well-behaved library.
#include "form1probe.h"
#include "golden.h"
#include "stepharness.h"

#include <QTest>

using namespace Qt::StringLiterals;
using softboard::Answer;

namespace {

// What the program promises: a library may write 4 KiB past the end of every
// message buffer and user code without harm. Written out here, not taken from
// the program, so that a smaller margin in the program fails these tests.
constexpr int wholeMargin = 4096;

} // namespace

class TestOverrunningLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init() { softboard::reset(); }

    void completeRunIsUnchanged();
    void onlyTheUsablePartIsRead_data();
    void onlyTheUsablePartIsRead();
};

void TestOverrunningLibrary::completeRunIsUnchanged()
{
    // Every buffer of every call overrun by the whole margin, with bytes
    // that would show in a line if the program read them.
    for (const SoftBoardFunction function : {SOFTBOARD_WD_GetErrorInfoMsg, SOFTBOARD_WD_GetSetNvUserCode})
        softboard::every(function, Answer().overrun(wholeMargin, 'X'));

    Form1 form;
    Form1Probe::startButton(form).click();

    QCOMPARE(Form1Probe::text(form), golden(u"first-run.log"_s).replace(u'\n', u"\r\n"_s));
    QCOMPARE(softboard::callsOf(SOFTBOARD_WD_GetSetNvUserCode).size(), 2u);
    QCOMPARE(softboard::callsOf(SOFTBOARD_WD_Close).size(), 1u);
}

void TestOverrunningLibrary::onlyTheUsablePartIsRead_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<SoftBoardFunction>("function");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("added");

    QTest::newRow("message of 256 bytes, no zero, then more text")
        << u"GetTextMessages"_s << SOFTBOARD_WD_GetErrorInfoMsg
        << Answer().bytes(1, fullMessage() + 'Z').overrun(wholeMargin, 'Z')
        << u"InfoMessage: "_s + QString::fromLatin1(fullMessage()) + u"\r\n"_s;
    QTest::newRow("user code of 8 bytes, then more")
        << u"TestNvUserCode"_s << SOFTBOARD_WD_GetSetNvUserCode << Answer().bytes(1, "ABCDEFGH").overrun(wholeMargin, 'Z')
        << u"-- USB CODE -- Code = 0x41 0x42 0x43 0x44 0x45 0x46 0x47 0x48 \r\n"_s;
}

void TestOverrunningLibrary::onlyTheUsablePartIsRead()
{
    QFETCH(QString, step);
    QFETCH(SoftBoardFunction, function);
    QFETCH(Answer, answer);
    QFETCH(QString, added);

    StepHarness harness;
    softboard::every(function, answer);
    const StepOutcome outcome = harness.run(step);

    VERIFY_OUTCOME(outcome, added, 0);
}

QTEST_MAIN(TestOverrunningLibrary)
#include "tst_overrunninglibrary.moc"
