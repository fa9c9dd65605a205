// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Non-volatile setting steps: temperature offset, relay pulse time and user
// code, each written with a fixed value, shown, then written with zero.
#include "binding/modheader.h"
#include "stepharness.h"

#include <QTest>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;
using softboard::Answer;
using softboard::argsOf;
using softboard::bufferOf;
using softboard::presetsOf;

namespace {

// Eight zero bytes, used three ways: the reported code the first call goes out with, the new code
// the second call sends, and what the second call is handed when the first call wrote nothing.
const QByteArray zeroCode(8, '\0');

} // namespace

// Each slot pair is data-driven: every row queues the library's answers for two calls, runs one
// step through StepHarness, then checks the line, the final status and both calls' arguments.
class TestNvSettingSteps : public QObject
{
    Q_OBJECT

private slots:
    void offsetAndPulse_data();
    void offsetAndPulse();
    void userCode_data();
    void userCode();
};

// TestNvTempOffset and TestNvRelayPulse follow one pattern: a first call
// with 11 or 25 whose reported value is shown after a success, then a second
// call with 0 that always goes out and gets the reported value as the first
// call left it.
void TestNvSettingSteps::offsetAndPulse_data()
{
    // step and function name what runs, setValue is what the first call sends, firstOutputs is
    // what the library writes back, and secondPreset is the reported value the second call goes
    // out with.
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("setValue");
    QTest::addColumn<Answer>("firstOutputs");
    QTest::addColumn<int>("firstResult");
    QTest::addColumn<int>("secondResult");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("secondPreset");

    const QString offset = u"TestNvTempOffset"_s;
    const QString pulse = u"TestNvRelayPulse"_s;

    // With a plain Answer the reported value comes back as the 11 that was sent, so both the line
    // and the second call's preset show 11.
    QTest::newRow("offset 11 as the board stores it")
        << offset << int(SOFTBOARD_WD_GetSetNvTempOffset) << 11 << Answer() << 0 << 0
        << u"-- TEMP OFF -- NV Temp Offset = 11C\r\n"_s << 11;
    QTest::newRow("offset -40 with its minus sign")
        << offset << int(SOFTBOARD_WD_GetSetNvTempOffset) << 11 << Answer().value(0, -40) << 0 << 0
        << u"-- TEMP OFF -- NV Temp Offset = -40C\r\n"_s << -40;
    // untouched(0) leaves the reported argument at the zero it went out with, so the line shows 0C
    // and the second call is handed 0.
    QTest::newRow("offset left untouched shows 0")
        << offset << int(SOFTBOARD_WD_GetSetNvTempOffset) << 11 << Answer().untouched(0) << 0 << 0
        << u"-- TEMP OFF -- NV Temp Offset = 0C\r\n"_s << 0;
    // A failing second call does not take away the line the first call's success already wrote;
    // only the final status changes to 6.
    QTest::newRow("offset, second call fails with 6")
        << offset << int(SOFTBOARD_WD_GetSetNvTempOffset) << 11 << Answer() << 0 << 6
        << u"-- TEMP OFF -- NV Temp Offset = 11C\r\n"_s << 11;
    // With nothing written and result 5, no line appears, the second call still goes out, and it
    // carries the preset of zero.
    QTest::newRow("offset, first call fails with 5")
        << offset << int(SOFTBOARD_WD_GetSetNvTempOffset) << 11 << Answer().nothingWritten() << 5 << 0 << QString() << 0;
    QTest::newRow("offset, both calls fail with 5 and 9")
        << offset << int(SOFTBOARD_WD_GetSetNvTempOffset) << 11 << Answer().nothingWritten() << 5 << 9 << QString() << 0;

    QTest::newRow("pulse 25 as the board stores it")
        << pulse << int(SOFTBOARD_WD_GetSetNvRelayPulse) << 25 << Answer() << 0 << 0
        << u"-- RELAY PLS -- Pulse time = 25 (50mS) Tics\r\n"_s << 25;
    QTest::newRow("pulse -7 with its minus sign")
        << pulse << int(SOFTBOARD_WD_GetSetNvRelayPulse) << 25 << Answer().value(0, -7) << 0 << 0
        << u"-- RELAY PLS -- Pulse time = -7 (50mS) Tics\r\n"_s << -7;
    QTest::newRow("pulse left untouched shows 0")
        << pulse << int(SOFTBOARD_WD_GetSetNvRelayPulse) << 25 << Answer().untouched(0) << 0 << 0
        << u"-- RELAY PLS -- Pulse time = 0 (50mS) Tics\r\n"_s << 0;
    QTest::newRow("pulse, second call fails with -1")
        << pulse << int(SOFTBOARD_WD_GetSetNvRelayPulse) << 25 << Answer() << 0 << -1
        << u"-- RELAY PLS -- Pulse time = 25 (50mS) Tics\r\n"_s << 25;
    // The value a failing call wrote is not shown, yet still handed on.
    QTest::newRow("pulse, first call fails with 2 after writing 99")
        << pulse << int(SOFTBOARD_WD_GetSetNvRelayPulse) << 25 << Answer().value(0, 99) << 2 << 0 << QString() << 99;
}

void TestNvSettingSteps::offsetAndPulse()
{
    QFETCH(QString, step);
    QFETCH(int, function);
    QFETCH(int, setValue);
    QFETCH(Answer, firstOutputs);
    QFETCH(int, firstResult);
    QFETCH(int, secondResult);
    QFETCH(QString, line);
    QFETCH(int, secondPreset);

    StepHarness harness;
    // The column holds the function as an int, so it is cast back here before it is used to queue
    // answers and name calls.
    const auto fn = static_cast<SoftBoardFunction>(function);
    // The first call's failure code travels in the same Answer as its outputs; a zero result
    // leaves the Answer as the row built it.
    if (firstResult != 0)
        firstOutputs.result(firstResult);
    // Answers queued for one function are used by its calls in the order they were queued: the
    // row's outputs for the first call, then a bare result for the second.
    softboard::next(fn, firstOutputs);
    softboard::next(fn, Answer().result(secondResult));
    std::vector<std::int32_t> statusAtCall;
    // Samples the stored status each time the function is called, so the test can see what the
    // program held between the two calls.
    const softboard::OnCall watch(fn, [&] { statusAtCall.push_back(modHeader::lngLastStatus); });

    const StepOutcome outcome = harness.run(step);

    // The status expected after the step is the second call's, since that call is the last to go
    // out.
    VERIFY_OUTCOME(outcome, line, secondResult);

    const int handle = modHeader::lngDevHandle;
    QCOMPARE(softboard::names(outcome.calls), QStringList(2, softboard::name(fn)));
    // The 1 between the handle and the value is checked exactly as passed; the new value is 11 or
    // 25 on the first call and 0 on the second.
    QCOMPARE(argsOf(outcome.calls[0]), (QList<int>{handle, 1, setValue}));
    QCOMPARE(presetsOf(outcome.calls[0]), QList<int>{0});
    QCOMPARE(argsOf(outcome.calls[1]), (QList<int>{handle, 1, 0}));
    // Equals what the first call wrote, even after a failure: in the row failing with 2, this is
    // 99.
    QCOMPARE(presetsOf(outcome.calls[1]), QList<int>{secondPreset});
    // The first call's code was stored before the second call went out.
    QCOMPARE(statusAtCall.size(), 2u);
    // The second sample holds the first call's code: for the row failing with 5, this is 5.
    QCOMPARE(statusAtCall[1], firstResult);
}

// TestNvUserCode: "01234567" goes out with an all-zero reported code; after
// a success the reported code is shown byte by byte; then an all-zero new
// code goes out with the reported code as the first call left it.
void TestNvSettingSteps::userCode_data()
{
    // firstOutputs writes into buffer 1, the reported code; reported is what buffer 1 of the
    // second call must hold when it goes out.
    QTest::addColumn<Answer>("firstOutputs");
    QTest::addColumn<int>("firstResult");
    QTest::addColumn<int>("secondResult");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("reported");

    // Each byte is shown as 0x and its hex digits without a leading zero, each followed by a
    // space: '0' is 0x30.
    QTest::newRow("board reports the code it stored")
        << Answer() << 0 << 0 << u"-- USB CODE -- Code = 0x30 0x31 0x32 0x33 0x34 0x35 0x36 0x37 \r\n"_s
        << "01234567"_ba;
    QTest::newRow("eight zero bytes")
        << Answer().bytes(1, zeroCode) << 0 << 0 << u"-- USB CODE -- Code = 0x0 0x0 0x0 0x0 0x0 0x0 0x0 0x0 \r\n"_s
        << zeroCode;
    // 0x0A shows as 0xA and 0xAB as 0xAB, while 0xFF and 0x80 show as they are rather than as
    // negative numbers.
    QTest::newRow("bytes 10 and 171 give A and AB, high bytes stay unsigned")
        << Answer().bytes(1, QByteArray::fromHex("0aab00ff01100f80")) << 0 << 0
        << u"-- USB CODE -- Code = 0xA 0xAB 0x0 0xFF 0x1 0x10 0xF 0x80 \r\n"_s << QByteArray::fromHex("0aab00ff01100f80");
    QTest::newRow("second call fails with 9")
        << Answer() << 0 << 9 << u"-- USB CODE -- Code = 0x30 0x31 0x32 0x33 0x34 0x35 0x36 0x37 \r\n"_s
        << "01234567"_ba;
    // With nothing written, the reported buffer keeps its zero bytes and is handed to the second
    // call unchanged.
    QTest::newRow("first call fails with 5") << Answer().nothingWritten() << 5 << 0 << QString() << zeroCode;
}

void TestNvSettingSteps::userCode()
{
    QFETCH(Answer, firstOutputs);
    QFETCH(int, firstResult);
    QFETCH(int, secondResult);
    QFETCH(QString, line);
    QFETCH(QByteArray, reported);

    StepHarness harness;
    if (firstResult != 0)
        firstOutputs.result(firstResult);
    softboard::next(SOFTBOARD_WD_GetSetNvUserCode, firstOutputs);
    softboard::next(SOFTBOARD_WD_GetSetNvUserCode, Answer().result(secondResult));
    std::vector<std::int32_t> statusAtCall;
    const softboard::OnCall watch(SOFTBOARD_WD_GetSetNvUserCode, [&] { statusAtCall.push_back(modHeader::lngLastStatus); });

    const StepOutcome outcome = harness.run(u"TestNvUserCode");

    VERIFY_OUTCOME(outcome, line, secondResult);

    const int handle = modHeader::lngDevHandle;
    QCOMPARE(softboard::names(outcome.calls), (QStringList{u"WD_GetSetNvUserCode"_s, u"WD_GetSetNvUserCode"_s}));
    // Only the handle and 1 go as plain arguments; the two codes are checked by buffer: 0 is the
    // new code, 1 the reported code.
    QCOMPARE(argsOf(outcome.calls[0]), (QList<int>{handle, 1}));
    QCOMPARE(bufferOf(outcome.calls[0], 0), "01234567"_ba);
    QCOMPARE(bufferOf(outcome.calls[0], 1), zeroCode);
    QCOMPARE(argsOf(outcome.calls[1]), (QList<int>{handle, 1}));
    QCOMPARE(bufferOf(outcome.calls[1], 0), zeroCode);
    // The second call carries the code the first call reported, or eight zeros if the first call
    // wrote nothing.
    QCOMPARE(bufferOf(outcome.calls[1], 1), reported);
    QCOMPARE(statusAtCall.size(), 2u);
    QCOMPARE(statusAtCall[1], firstResult);
}

QTEST_MAIN(TestNvSettingSteps)
#include "tst_nvsettingsteps.moc"
