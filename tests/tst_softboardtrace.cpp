// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The software board's trace of the calls it answered, and the callbacks a
// test runs inside a call.
#include "softboardcalls.h"

#include <QTest>

using namespace softboardcalls;

// Each test starts and ends with softboard_reset, so no trace entry, script or callback carries
// over from one test to the next.
class TestSoftBoardTrace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void traceRecordsCallsAsTheyArrived_data();
    void traceRecordsCallsAsTheyArrived();
    void traceLookupsOutOfRange();
    void callbackRunsInsideTheCall();
    void resetInsideCallback();
    void resetRestoresEverything();
};

void TestSoftBoardTrace::init()
{
    softboard_reset();
}

// Both environment variables are unset before the reset, so a test that sets a scenario or trace
// option cannot leak it into the next test.
void TestSoftBoardTrace::cleanup()
{
    qunsetenv("SOFTBOARD_SCENARIO");
    qunsetenv("SOFTBOARD_TRACE");
    softboard_reset();
}

// Each row gives one function, the by-value arguments the trace must hold, and how many
// by-reference values and buffers it hands over. For example, WD_GetErrorInfoMsg passes two
// 257-byte message buffers and no values, while WD_GetSetNvUserCode passes two 8-byte code
// buffers.
void TestSoftBoardTrace::traceRecordsCallsAsTheyArrived_data()
{
    QTest::addColumn<SoftBoardFunction>("function");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QList<std::int32_t>>("args");
    QTest::addColumn<std::int32_t>("valueCount");
    QTest::addColumn<std::int32_t>("bufferCount");
    QTest::addColumn<std::int32_t>("bufferSize");

    // The row name doubles as the name softboard_function_name must return. Buffers and size
    // default to 0, so rows without buffers stay short.
    const auto row = [](SoftBoardFunction function, const char *name, QList<std::int32_t> args, std::int32_t values,
                        std::int32_t buffers = 0, std::int32_t size = 0) {
        QTest::newRow(name) << function << QByteArray(name) << args << values << buffers << size;
    };
    row(SOFTBOARD_WD_GetDllVersion, "WD_GetDllVersion", {}, 1);
    row(SOFTBOARD_WD_Open, "WD_Open", {}, 1);
    row(SOFTBOARD_WD_GetComPortNum, "WD_GetComPortNum", {Handle}, 1);
    row(SOFTBOARD_WD_Close, "WD_Close", {Handle}, 0);
    row(SOFTBOARD_WD_GetErrorInfoMsg, "WD_GetErrorInfoMsg", {}, 0, 2, 257);
    row(SOFTBOARD_WD_GetWDogType, "WD_GetWDogType", {Handle}, 1);
    row(SOFTBOARD_WD_GetDeviceInfo, "WD_GetDeviceInfo", {Handle}, 5);
    row(SOFTBOARD_WD_GetTempTickle, "WD_GetTempTickle", {Handle}, 3);
    row(SOFTBOARD_WD_SetPowerOnDlyTimes, "WD_SetPowerOnDlyTimes", {Handle, 11, 22, 33}, 1);
    row(SOFTBOARD_WD_GetPowerOnDlyTimes, "WD_GetPowerOnDlyTimes", {Handle}, 2);
    row(SOFTBOARD_WD_SetWdogTimes, "WD_SetWdogTimes", {Handle, 44, 55, 0}, 0);
    row(SOFTBOARD_WD_SetBuzzer, "WD_SetBuzzer", {Handle, 66, 77, 3}, 0);
    row(SOFTBOARD_WD_GetWdogTimes, "WD_GetWdogTimes", {Handle}, 4);
    row(SOFTBOARD_WD_GetResetCount, "WD_GetResetCount", {Handle, 1}, 1);
    row(SOFTBOARD_WD_GetSetNvTempOffset, "WD_GetSetNvTempOffset", {Handle, 1, -9}, 1);
    row(SOFTBOARD_WD_GetSetNvRelayPulse, "WD_GetSetNvRelayPulse", {Handle, 1, 88}, 1);
    row(SOFTBOARD_WD_GetSetNvUserCode, "WD_GetSetNvUserCode", {Handle, 1}, 0, 2, 8);
    row(SOFTBOARD_WD_EnableDisable, "WD_EnableDisable", {Handle, -2}, 0); // a negative 16-bit value, widened
    row(SOFTBOARD_WD_GetBuzzer, "WD_GetBuzzer", {Handle}, 2);
    row(SOFTBOARD_WD_EnableDisablePcReset, "WD_EnableDisablePcReset", {Handle, 1, 99}, 1);
    row(SOFTBOARD_WD_GetSetPowerModule, "WD_GetSetPowerModule", {Handle, 2}, 1);
}

// openBoard makes trace entry 0, so the call under test must be entry 1 and the count must be
// exactly 2.
void TestSoftBoardTrace::traceRecordsCallsAsTheyArrived()
{
    QFETCH(SoftBoardFunction, function);
    QFETCH(QByteArray, name);
    QFETCH(QList<std::int32_t>, args);
    QFETCH(std::int32_t, valueCount);
    QFETCH(std::int32_t, bufferCount);
    QFETCH(std::int32_t, bufferSize);
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    QCOMPARE(QByteArray(softboard_function_name(function)), name);

    Io io;
    // Each value slot gets a different preset, so the trace proves it captured the slots before
    // the board wrote them. For example, slot 2 must read Preset + 2 on entry.
    for (std::int32_t i = 0; i < SOFTBOARD_MAX_VALUES; ++i)
        io.values[i] = Preset + i;
    // The message buffers and code buffers get distinct contents, so the trace shows which buffer
    // went where.
    io.msg1().fill('a');
    io.msg2().fill('b');
    fill(io.newCode(), "newcode!");
    fill(io.reportedCode(), "reported");
    const std::int32_t result = invoke(function, args, io);

    QCOMPARE(softboard_trace_count(), 2);
    const SoftBoardCall entry = traceEntry(1);
    QCOMPARE(entry.function, function);
    QCOMPARE(QList<std::int32_t>(entry.args, entry.args + entry.argCount), args);
    QCOMPARE(entry.valueCount, valueCount);
    for (std::int32_t i = 0; i < valueCount; ++i)
        QCOMPARE(entry.valuesOnEntry[i], Preset + i);
    QCOMPARE(entry.bufferCount, bufferCount);
    // A size of 257 selects the two message buffers filled with 'a' and 'b'. Any other size means
    // the code buffers, whose 8 bytes are the two literals without a terminator.
    const QList<QByteArray> presets = bufferSize == 257 ? QList{QByteArray(257, 'a'), QByteArray(257, 'b')}
                                                        : QList<QByteArray>{"newcode!", "reported"};
    for (std::int32_t i = 0; i < bufferCount; ++i) {
        QCOMPARE(entry.bufferSize[i], bufferSize);
        QCOMPARE(bytesOf(entry.buffersOnEntry[i], bufferSize), presets[i]);
    }
    // The trace keeps the same result the call returned to its caller.
    QCOMPARE(entry.result, result);
}

// After the open, only index 0 exists. Index -1, index 1 and a null output all return -1, and the
// entry keeps its 1234, so a failed lookup writes nothing.
void TestSoftBoardTrace::traceLookupsOutOfRange()
{
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    SoftBoardCall entry{};
    entry.result = 1234;
    QCOMPARE(softboard_trace_get(-1, &entry), -1);
    QCOMPARE(softboard_trace_get(1, &entry), -1);
    QCOMPARE(entry.result, 1234);
    QCOMPARE(softboard_trace_get(0, nullptr), -1);
    QCOMPARE(softboard_trace_get(0, &entry), 0);
    QCOMPARE(entry.function, SOFTBOARD_WD_Open);
    // SOFTBOARD_FUNCTION_COUNT lies one past the last function, and its name compares equal to an
    // empty QByteArray.
    QCOMPARE(QByteArray(softboard_function_name(SOFTBOARD_FUNCTION_COUNT)), QByteArray());
}

void TestSoftBoardTrace::callbackRunsInsideTheCall()
{
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    // The fields start at values the callback would never produce, so a callback that did not run
    // shows up in the checks.
    struct Seen {
        std::int32_t traceCount = -1;
        std::int32_t nestedResult = -1;
        std::int32_t nestedType = 0;
    } seen;
    softboard_on_call(
        SOFTBOARD_WD_GetComPortNum,
        [](void *context) {
            auto &seen = *static_cast<Seen *>(context);
            seen.traceCount = softboard_trace_count();
            seen.nestedResult = WD_GetWDogType(Handle, seen.nestedType); // a call inside the call
            // Answers the call in progress: scripts are taken after the callback.
            SoftBoardAnswer answer = valueAnswer(42);
            answer.overrideResult = 1;
            answer.result = 9;
            // The script replaces both the written value (42) and the returned code (9) of the
            // call the callback is running inside.
            softboard_script_next(SOFTBOARD_WD_GetComPortNum, &answer);
        },
        &seen);

    std::int32_t port = Preset;
    QCOMPARE(WD_GetComPortNum(Handle, port), 9);
    QCOMPARE(port, 42);
    QCOMPARE(seen.traceCount, 1); // the open; the call in progress is recorded when it returns
    QCOMPARE(seen.nestedResult, SOFTBOARD_RESULT_OK);
    // The nested call got the board's own answer, type 5, because no script or callback was set
    // for it.
    QCOMPARE(seen.nestedType, 5);
    // The nested call returned first, so it comes first.
    QCOMPARE(softboard_trace_count(), 3);
    QCOMPARE(traceEntry(1).function, SOFTBOARD_WD_GetWDogType);
    QCOMPARE(traceEntry(1).result, SOFTBOARD_RESULT_OK);
    QCOMPARE(traceEntry(2).function, SOFTBOARD_WD_GetComPortNum);
    QCOMPARE(traceEntry(2).valuesOnEntry[0], Preset);
    QCOMPARE(traceEntry(2).result, 9);

    // A null callback removes the one for this function. The board then answers on its own: port 3
    // and result OK, and seen stays untouched.
    softboard_on_call(SOFTBOARD_WD_GetComPortNum, nullptr, &seen);
    seen.traceCount = -1;
    QCOMPARE(WD_GetComPortNum(Handle, port), SOFTBOARD_RESULT_OK);
    QCOMPARE(port, 3);
    QCOMPARE(seen.traceCount, -1);
}

void TestSoftBoardTrace::resetInsideCallback()
{
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    softboard_on_call(
        SOFTBOARD_WD_SetWdogTimes,
        [](void *) {
            // The reset closes the board and empties the trace. That is why WD_GetDllVersion
            // becomes entry 0 and the interrupted WD_SetWdogTimes lands at entry 1.
            softboard_reset();
            std::int32_t version = 0;
            WD_GetDllVersion(version); // the first entry of the new trace
        },
        nullptr);
    // The reset closed the board before it could answer.
    QCOMPARE(WD_SetWdogTimes(Handle, 600, 0, 1), SOFTBOARD_RESULT_NOT_OPEN);
    QCOMPARE(softboard_trace_count(), 2);
    QCOMPARE(traceEntry(0).function, SOFTBOARD_WD_GetDllVersion);
    QCOMPARE(traceEntry(1).function, SOFTBOARD_WD_SetWdogTimes);
    QCOMPARE(traceEntry(1).result, SOFTBOARD_RESULT_NOT_OPEN);

    // The reset took the callback with it.
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    // With the callback gone, the same call completes and changes the board state that statusBits
    // reports.
    QCOMPARE(WD_SetWdogTimes(Handle, 600, 0, 1), SOFTBOARD_RESULT_OK);
    QCOMPARE(statusBits(), 0x1);
}

// The test changes every setting it can reach, then adds a callback and both kinds of script. One
// reset must undo all of them.
void TestSoftBoardTrace::resetRestoresEverything()
{
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    // This snapshot is taken right after the open and serves as the reference for what a fresh
    // board reports.
    const QList<std::int32_t> fresh = boardSettings();

    QCOMPARE(WD_SetWdogTimes(Handle, 600, 5, 1), SOFTBOARD_RESULT_OK);
    QCOMPARE(WD_EnableDisable(Handle, 1), SOFTBOARD_RESULT_OK);
    QCOMPARE(call(SOFTBOARD_WD_SetPowerOnDlyTimes, {Handle, 45, 30, 0}).result, SOFTBOARD_RESULT_OK);
    QCOMPARE(call(SOFTBOARD_WD_GetSetNvTempOffset, {Handle, 1, 11}).result, SOFTBOARD_RESULT_OK);
    QCOMPARE(call(SOFTBOARD_WD_GetSetNvRelayPulse, {Handle, 1, 25}).result, SOFTBOARD_RESULT_OK);
    QCOMPARE(WD_SetBuzzer(Handle, 15, 250, 3), SOFTBOARD_RESULT_OK);
    QCOMPARE(call(SOFTBOARD_WD_GetSetPowerModule, {Handle, 2}).result, SOFTBOARD_RESULT_OK);
    Io code;
    fill(code.newCode(), "01234567");
    QCOMPARE(invoke(SOFTBOARD_WD_GetSetNvUserCode, {Handle, 1}, code), SOFTBOARD_RESULT_OK);
    // The device info and temperature tickle reads are included because they move a counter that
    // the reset must also restart.
    QCOMPARE(call(SOFTBOARD_WD_GetDeviceInfo, {Handle}).result, SOFTBOARD_RESULT_OK);
    QCOMPARE(call(SOFTBOARD_WD_GetTempTickle, {Handle}).result, SOFTBOARD_RESULT_OK);
    QVERIFY(boardSettings() != fresh);

    bool called = false;
    softboard_on_call(SOFTBOARD_WD_GetWDogType, [](void *context) { *static_cast<bool *>(context) = true; }, &called);
    // A one-shot script and a standing script are both set for the port. If either survived the
    // reset, the port would read 10 or 20 instead of 3.
    const SoftBoardAnswer next = valueAnswer(10), every = valueAnswer(20);
    softboard_script_next(SOFTBOARD_WD_GetComPortNum, &next);
    softboard_script_every(SOFTBOARD_WD_GetComPortNum, &every);

    softboard_reset();

    QCOMPARE(softboard_trace_count(), 0);
    // The reset also closes the board, so any call before the next open returns
    // SOFTBOARD_RESULT_NOT_OPEN.
    QCOMPARE(call(SOFTBOARD_WD_GetComPortNum, {Handle}).result, SOFTBOARD_RESULT_NOT_OPEN); // closed
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    QCOMPARE(call(SOFTBOARD_WD_GetDeviceInfo, {Handle}).values[3], 1); // the tickle count starts over
    QCOMPARE(boardSettings(), fresh); // scripts gone too: the port reads 3
    QCOMPARE(call(SOFTBOARD_WD_GetWDogType, {Handle}).result, SOFTBOARD_RESULT_OK);
    // The callback would have set called to true during the WD_GetWDogType call just above, so
    // false proves the reset removed it.
    QVERIFY(!called);
}

// No QApplication object is created, since none of these tests needs an event loop or GUI.
QTEST_APPLESS_MAIN(TestSoftBoardTrace)

#include "tst_softboardtrace.moc"
