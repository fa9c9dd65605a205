// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The run that Start drives: its own lines, its calls, and how it reports.
#include "binding/modheader.h"
#include "form1probe.h"
#include "screencheck.h"
#include "softboardscript.h"

#include <QTest>
#include <QTimer>


using namespace Qt::StringLiterals;
using softboard::Answer;

namespace {

// Makes every feature step's library call fail without writing anything,
// so that the log holds the sequence's own lines only.
void silenceSteps()
{
    // Walks every function index and skips only four: the version read, Open, the port read and
    // Close, which the sequence makes itself and whose default board answers the tests build on.
    for (int function = 0; function < SOFTBOARD_FUNCTION_COUNT; ++function) {
        switch (function) {
        case SOFTBOARD_WD_GetDllVersion:
        case SOFTBOARD_WD_Open:
        case SOFTBOARD_WD_GetComPortNum:
        case SOFTBOARD_WD_Close:
            break;
        default:
            // every() holds for each call of the function, not just the next one, so a step that
            // runs more than once stays silent each time.
            softboard::every(static_cast<SoftBoardFunction>(function), Answer().result(1).nothingWritten());
        }
    }
}

// With the default version word 0x02030107 the bytes are 02 03 01 07, so the version line reads
// 3.1.7 and the type line reads 2, as the splitting rows below show.
const QString defaultHead = u"\r\nDLL Version: 3.1.7\r\nDLL Type #: 2\r\n"_s;

} // namespace

class TestRunSequence : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The reset drops every script, so silenceSteps must
    // be called again after it.
    void init()
    {
        softboard::reset();
        silenceSteps();
    }

    void versionWordIsSplitIntoBytes_data();
    void versionWordIsSplitIntoBytes();
    void openFailureEndsTheRun_data();
    void openFailureEndsTheRun();
    void comPortLineDependsOnTheNumberOnly_data();
    void comPortLineDependsOnTheNumberOnly();
    void handleFromOpenReachesEveryCall();
    void closeResultIsIgnored();
    void secondRunStartsFromAnEmptyBox();
    void screenShowsEachRefreshDuringTheRun();
    void postedEventWaitsForTheRunToEnd();
};

void TestRunSequence::versionWordIsSplitIntoBytes_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("versionWord");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("type");

    // The low three bytes are joined by dots in hex with no leading zeros, and the top byte
    // becomes the type: 0x01020304 gives "2.3.4" and type "1".
    QTest::newRow("bytes 1 2 3 4") << 0 << true << 0x01020304 << u"2.3.4"_s << u"1"_s;
    QTest::newRow("000103C0") << 0 << true << 0x000103C0 << u"1.3.C0"_s << u"0"_s;
    // The literal is above INT_MAX, so it is cast. The negative int still yields type 80, so the
    // top byte is read unsigned.
    QTest::newRow("80FFFF80, top bit set") << 0 << true << int(0x80FFFF80u) << u"FF.FF.80"_s << u"80"_s;
    QTest::newRow("0A0B0C0D") << 0 << true << 0x0A0B0C0D << u"B.C.D"_s << u"A"_s;
    // A failing call that leaves the word alone shows the 0 the program passed in, and the run
    // goes on to Open.
    QTest::newRow("failing call writes nothing") << 7 << false << 0 << u"0.0.0"_s << u"0"_s;
}

void TestRunSequence::versionWordIsSplitIntoBytes()
{
    QFETCH(int, result);
    QFETCH(bool, written);
    QFETCH(int, versionWord);
    QFETCH(QString, version);
    QFETCH(QString, type);

    Answer answer = Answer().result(result);
    if (written)
        answer.value(0, versionWord);
    else
        answer.untouched(0);
    softboard::next(SOFTBOARD_WD_GetDllVersion, answer);

    Form1 form;
    // The whole run is finished when click() returns, which is why the text can be checked on the
    // next line.
    Form1Probe::startButton(form).click();

    // Only the sequence's own lines appear, because init silenced every feature step.
    QCOMPARE(Form1Probe::text(form), u"\r\nDLL Version: "_s + version + u"\r\nDLL Type #: "_s + type
                                         + u"\r\nWDog Opened Sucessfully!\r\nCom Port: COM3 is Open\r\nWDog Closed.\r\n"_s);
    // The program passes 0 in the version variable. That is where the "0.0.0" of the failing row
    // comes from.
    QCOMPARE(softboard::callsOf(SOFTBOARD_WD_GetDllVersion).at(0).valuesOnEntry[0], 0);
    QCOMPARE(softboard::callsOf(SOFTBOARD_WD_Close).size(), 1u);
}

void TestRunSequence::openFailureEndsTheRun_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    // The code is printed in hex as a 32-bit unsigned value: 5 shows as 5, -1 as FFFFFFFF and 0x1F
    // as 1F.
    QTest::newRow("open fails with 5") << 5 << u"5"_s;
    QTest::newRow("open fails with -1") << -1 << u"FFFFFFFF"_s;
    QTest::newRow("open fails with 0x1F") << 0x1F << u"1F"_s;
}

void TestRunSequence::openFailureEndsTheRun()
{
    QFETCH(int, code);
    QFETCH(QString, shown);
    // nothingWritten keeps Open from writing a handle, so the run cannot go on with a handle from
    // this answer.
    softboard::next(SOFTBOARD_WD_Open, Answer().result(code).nothingWritten());

    Form1 form;
    // The form must be shown and exposed before onScreen can grab a real rendering of the box.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage before = onScreen(Form1Probe::output(form));
    Form1Probe::startButton(form).click();

    // After the error text there is no trailing line break and no "WDog Closed." line.
    QCOMPARE(Form1Probe::text(form), defaultHead + u"** ERROR ** Open error = "_s + shown);
    // lngLastStatus keeps the failed Open's code.
    QCOMPARE(modHeader::lngLastStatus, code);
    // No call follows the failed Open, not even Close.
    QCOMPARE(softboard::calledFunctions(), (QStringList{u"WD_GetDllVersion"_s, u"WD_Open"_s}));
    // A failed open makes no refresh: the screen still shows the old box.
    QCOMPARE(onScreen(Form1Probe::output(form)), before);
}

void TestRunSequence::comPortLineDependsOnTheNumberOnly_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("comPort");
    QTest::addColumn<QString>("line");

    // A port of 0 leaves out the whole "Com Port" line.
    QTest::newRow("port 0") << 0 << true << 0 << QString();
    QTest::newRow("port 3") << 0 << true << 3 << u"Com Port: COM3 is Open\r\n"_s;
    QTest::newRow("port -2") << 0 << true << -2 << u"Com Port: COM-2 is Open\r\n"_s;
    // The result is ignored here. A failing call that still writes 4 prints COM4, so only the
    // written number decides the line.
    QTest::newRow("failing call that writes 4") << 9 << true << 4 << u"Com Port: COM4 is Open\r\n"_s;
    // The variable is 0 on entry (checked below), so an untouched failing call prints no port line
    // either.
    QTest::newRow("failing call that writes nothing") << 9 << false << 0 << QString();
}

void TestRunSequence::comPortLineDependsOnTheNumberOnly()
{
    QFETCH(int, result);
    QFETCH(bool, written);
    QFETCH(int, comPort);
    QFETCH(QString, line);

    Answer answer = Answer().result(result);
    if (written)
        answer.value(0, comPort);
    else
        answer.untouched(0);
    softboard::next(SOFTBOARD_WD_GetComPortNum, answer);

    Form1 form;
    Form1Probe::startButton(form).click();

    QCOMPARE(Form1Probe::text(form), defaultHead + u"WDog Opened Sucessfully!\r\n"_s + line + u"WDog Closed.\r\n"_s);
    const std::vector<SoftBoardCall> calls = softboard::callsOf(SOFTBOARD_WD_GetComPortNum);
    QCOMPARE(calls.size(), 1u);
    QCOMPARE(calls[0].valuesOnEntry[0], 0);
}

void TestRunSequence::handleFromOpenReachesEveryCall()
{
    // Starts from 77 so the test can show that Open receives the old variable value and then
    // replaces it with the handle it writes.
    modHeader::lngDevHandle = 77;
    softboard::next(SOFTBOARD_WD_Open, Answer().value(0, 0x1234));

    Form1 form;
    Form1Probe::startButton(form).click();

    const std::vector<SoftBoardCall> calls = softboard::trace();
    // Index 0 is the version read, so Open is at index 1.
    QCOMPARE(calls.at(1).function, SOFTBOARD_WD_Open);
    QCOMPARE(calls.at(1).valuesOnEntry[0], 77);
    // Every call after Open must get 0x1234 as its first argument; a call that fails this is named
    // in the failure message.
    for (std::size_t i = 2; i < calls.size(); ++i) {
        if (calls[i].function == SOFTBOARD_WD_GetErrorInfoMsg)
            continue; // the one call that takes no handle
        QVERIFY2(calls[i].argCount >= 1 && calls[i].args[0] == 0x1234, qPrintable(softboard::name(calls[i].function)));
    }
    QCOMPARE(calls.back().function, SOFTBOARD_WD_Close);
    QCOMPARE(modHeader::lngDevHandle, 0x1234);
}

void TestRunSequence::closeResultIsIgnored()
{
    softboard::next(SOFTBOARD_WD_Close, Answer().result(0x55));
    // A sentinel that lngLastStatus cannot hold at Close unless the callback never ran.
    std::int32_t statusAtClose = -12345;
    // Reads lngLastStatus while Close is being entered, before Close's own result could be stored
    // anywhere.
    const softboard::OnCall recordStatus(SOFTBOARD_WD_Close, [&] { statusAtClose = modHeader::lngLastStatus; });

    Form1 form;
    Form1Probe::startButton(form).click();

    QVERIFY(Form1Probe::text(form).endsWith(u"Com Port: COM3 is Open\r\nWDog Closed.\r\n"_s));
    QVERIFY(statusAtClose != -12345);
    // After the run the status still equals its value at entry to Close, so Close's 0x55 never
    // reaches lngLastStatus.
    QCOMPARE(modHeader::lngLastStatus, statusAtClose);
    QCOMPARE(softboard::calledFunctions().constLast(), u"WD_Close"_s);
}

void TestRunSequence::secondRunStartsFromAnEmptyBox()
{
    Form1 form;
    Form1Probe::startButton(form).click();
    const QString firstRun = Form1Probe::text(form);

    QString textAtSecondVersionCall;
    // Registered only after the first run, so it fires at the second run's version read.
    const softboard::OnCall record(SOFTBOARD_WD_GetDllVersion, [&] { textAtSecondVersionCall = Form1Probe::text(form); });
    Form1Probe::startButton(form).click();

    // By then the box has been emptied and holds only the leading line break: the second run does
    // not build on the first run's text.
    QCOMPARE(textAtSecondVersionCall, u"\r\n"_s);
    // Both runs produce the same text, so nothing carries over between them.
    QCOMPARE(Form1Probe::text(form), firstRun);
    QCOMPARE(softboard::calledFunctions().count(u"WD_Open"_s), 2);
    QCOMPARE(softboard::calledFunctions().count(u"WD_Close"_s), 2);
}

void TestRunSequence::screenShowsEachRefreshDuringTheRun()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    OutputBox &box = Form1Probe::output(form);

    // The sequence itself never refreshes: until the first step has ended
    // the screen still shows the box as it was before the run. After each
    // step's refresh it shows the current text.
    bool staleBeforeTheSteps = false;
    bool currentAfterFirstStep = false;
    bool currentAtClose = false;
    bool stillEnabledAndNamed = false;
    // The port read comes before the feature steps, so the screen must still show the box as it
    // was before the click.
    const softboard::OnCall beforeTheSteps(SOFTBOARD_WD_GetComPortNum, [&] { staleBeforeTheSteps = !screenIsCurrent(box); });
    // By the time the type is read, the first step has ended and refreshed the box.
    const softboard::OnCall afterFirstStep(SOFTBOARD_WD_GetWDogType, [&] { currentAfterFirstStep = screenIsCurrent(box); });
    const softboard::OnCall atClose(SOFTBOARD_WD_Close, [&] {
        currentAtClose = screenIsCurrent(box);
        // The run neither disables the buttons nor changes the window title while it works.
        stillEnabledAndNamed = Form1Probe::startButton(form).isEnabled() && Form1Probe::exitButton(form).isEnabled()
                               && form.windowTitle() == u"Form1"_s;
    });
    Form1Probe::startButton(form).click();

    QVERIFY(staleBeforeTheSteps);
    QVERIFY(currentAfterFirstStep);
    QVERIFY(currentAtClose);
    QVERIFY(stillEnabledAndNamed);
}

void TestRunSequence::postedEventWaitsForTheRunToEnd()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    bool delivered = false;
    // Queued before the click. It can only be delivered when the event loop runs.
    QTimer::singleShot(0, &form, [&] { delivered = true; });

    bool deliveredDuringRun = false;
    // Once any checkpoint sees the event delivered, the flag stays true.
    const auto check = [&] { deliveredDuringRun = deliveredDuringRun || delivered; };
    const softboard::OnCall atFirstStep(SOFTBOARD_WD_GetErrorInfoMsg, check);
    const softboard::OnCall atLastStep(SOFTBOARD_WD_GetSetPowerModule, check);
    const softboard::OnCall atClose(SOFTBOARD_WD_Close, check);
    Form1Probe::startButton(form).click();

    // Events are never processed during the run, so the posted callback had to wait.
    QVERIFY(!deliveredDuringRun);
    // Shows that the run actually reached Close, so the checkpoints above did run.
    QVERIFY(!softboard::callsOf(SOFTBOARD_WD_Close).empty());
    // QTRY_VERIFY spins the event loop, and the queued callback runs once the run is over.
    QTRY_VERIFY(delivered);
}

// QTEST_MAIN creates the application object that the form's widgets need.
QTEST_MAIN(TestRunSequence)
#include "tst_runsequence.moc"
