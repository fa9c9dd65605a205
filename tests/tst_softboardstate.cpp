// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The software board's own answers: what the default board reports, stores
// and refuses, and a complete program sequence on it.
#include "softboardcalls.h"

#include <QTest>

using namespace softboardcalls;

// Qt Test fixture for the board with no scripts queued: its default answers, what it stores and
// refuses, and a whole program run. init and cleanup bracket each row.
class TestSoftBoardState : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersOfOpenBoard_data();
    void answersOfOpenBoard();
    void setThenGet_data();
    void setThenGet();
    void armingAndEnableGovernRequests_data();
    void armingAndEnableGovernRequests();
    void powerModuleToggles();
    void userCodeStoredAndReported();
    void tickleCountMoves();
    void openAndClose();
    void refusedCallsWriteAndChangeNothing_data();
    void refusedCallsWriteAndChangeNothing();
    void programSequenceTwice();
};

// Starts every row from a reset board, so that times, codes and counters changed by an earlier row
// do not show up.
void TestSoftBoardState::init()
{
    softboard_reset();
}

// Clears both environment variables and resets once more, so neither setting nor board state
// reaches the next row.
void TestSoftBoardState::cleanup()
{
    qunsetenv("SOFTBOARD_SCENARIO");
    qunsetenv("SOFTBOARD_TRACE");
    softboard_reset();
}

// Each row is one call on a freshly opened board, together with the values it must report; a
// function that takes no handle gets an empty args list.
void TestSoftBoardState::answersOfOpenBoard_data()
{
    QTest::addColumn<SoftBoardFunction>("function");
    QTest::addColumn<QList<std::int32_t>>("args");
    QTest::addColumn<QList<std::int32_t>>("values"); // presets follow

    // The DLL version is the only row here whose call takes no handle.
    QTest::newRow("dll version") << SOFTBOARD_WD_GetDllVersion << QList<std::int32_t>{} << QList{0x02030107};
    QTest::newRow("com port") << SOFTBOARD_WD_GetComPortNum << QList{Handle} << QList{3};
    QTest::newRow("board type") << SOFTBOARD_WD_GetWDogType << QList{Handle} << QList{5};
    // Device info's fourth value and temperature's third are the tickle count. Each row reports 1
    // because the counter moves on each such call and each row starts fresh.
    QTest::newRow("device info") << SOFTBOARD_WD_GetDeviceInfo << QList{Handle} << QList{0, 0x3, 0x0203, 1, 0};
    QTest::newRow("temperature") << SOFTBOARD_WD_GetTempTickle << QList{Handle} << QList{25, 1, 1};
    QTest::newRow("power-on delays") << SOFTBOARD_WD_GetPowerOnDlyTimes << QList{Handle} << QList{0, 0};
    QTest::newRow("watchdog times") << SOFTBOARD_WD_GetWdogTimes << QList{Handle} << QList{0, 0, 0, 120};
    // Given 1 and a value, the temp offset and relay pulse calls report that value back.
    QTest::newRow("reset count") << SOFTBOARD_WD_GetResetCount << QList{Handle, 1} << QList{2};
    QTest::newRow("temp offset") << SOFTBOARD_WD_GetSetNvTempOffset << QList{Handle, 1, -4} << QList{-4};
    QTest::newRow("relay pulse") << SOFTBOARD_WD_GetSetNvRelayPulse << QList{Handle, 1, 25} << QList{25};
    QTest::newRow("buzzer") << SOFTBOARD_WD_GetBuzzer << QList{Handle} << QList{0, 0};
    // Given 0, the power module is only read; the fresh board reports it on.
    QTest::newRow("power module read") << SOFTBOARD_WD_GetSetPowerModule << QList{Handle, 0} << QList{1};
    // A fresh board is not armed, so power-on delays are accepted and the first value is 0.
    QTest::newRow("power-on delays accepted") << SOFTBOARD_WD_SetPowerOnDlyTimes << QList{Handle, 600, 0, 1} << QList{0};
    // 0x10000 is the unarmed board's answer to a reset request; armed and enabled, it reports the
    // 10 seconds back.
    QTest::newRow("pc reset rejected: not armed")
        << SOFTBOARD_WD_EnableDisablePcReset << QList{Handle, 1, 10} << QList{0x10000};
}

// invoke returns the call's result, and io.valueList holds every value output, which is compared
// with the row's values padded out.
void TestSoftBoardState::answersOfOpenBoard()
{
    QFETCH(SoftBoardFunction, function);
    QFETCH(QList<std::int32_t>, args);
    QFETCH(QList<std::int32_t>, values);
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);

    Io io;
    QCOMPARE(invoke(function, args, io), SOFTBOARD_RESULT_OK);
    QCOMPARE(io.valueList(), padded(values));
}

// Each row makes a set call and then a matching get call; setValues is what the set itself
// reports, and is none where nothing is expected.
void TestSoftBoardState::setThenGet_data()
{
    QTest::addColumn<SoftBoardFunction>("setter");
    QTest::addColumn<QList<std::int32_t>>("setArgs");
    QTest::addColumn<QList<std::int32_t>>("setValues"); // what the set call itself reports
    QTest::addColumn<SoftBoardFunction>("getter");
    QTest::addColumn<QList<std::int32_t>>("getArgs");
    QTest::addColumn<QList<std::int32_t>>("getValues");

    const QList<std::int32_t> none;
    QTest::newRow("power-on delays") << SOFTBOARD_WD_SetPowerOnDlyTimes << QList{Handle, 45, 30, 0} << QList{0}
                                     << SOFTBOARD_WD_GetPowerOnDlyTimes << QList{Handle} << QList{45, 30};
    // In both watchdog rows the third value repeats the first and the fourth is 120.
    QTest::newRow("watchdog times, arming") << SOFTBOARD_WD_SetWdogTimes << QList{Handle, 600, 0, 1} << none << SOFTBOARD_WD_GetWdogTimes
                                            << QList{Handle} << QList{600, 0, 600, 120};
    QTest::newRow("watchdog times, nv") << SOFTBOARD_WD_SetWdogTimes << QList{Handle, 30, 90, 0} << none << SOFTBOARD_WD_GetWdogTimes
                                        << QList{Handle} << QList{30, 90, 30, 120};
    QTest::newRow("buzzer") << SOFTBOARD_WD_SetBuzzer << QList{Handle, 15, 250, 3} << none << SOFTBOARD_WD_GetBuzzer
                            << QList{Handle} << QList{15, 250};
    // Switching off with 2 reports the earlier on state, 1; the read that follows shows 0.
    QTest::newRow("power module off") << SOFTBOARD_WD_GetSetPowerModule << QList{Handle, 2} << QList{1}
                                      << SOFTBOARD_WD_GetSetPowerModule << QList{Handle, 0} << QList{0};
}

// Both the set and the get must succeed and report exactly their row's values.
void TestSoftBoardState::setThenGet()
{
    QFETCH(SoftBoardFunction, setter);
    QFETCH(QList<std::int32_t>, setArgs);
    QFETCH(QList<std::int32_t>, setValues);
    QFETCH(SoftBoardFunction, getter);
    QFETCH(QList<std::int32_t>, getArgs);
    QFETCH(QList<std::int32_t>, getValues);
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);

    const Answer set = call(setter, setArgs);
    QCOMPARE(set.result, SOFTBOARD_RESULT_OK);
    QCOMPARE(set.values, padded(setValues));
    const Answer got = call(getter, getArgs);
    QCOMPARE(got.result, SOFTBOARD_RESULT_OK);
    QCOMPARE(got.values, padded(getValues));
}

// wdogTimes holds SetWdogTimes calls as flat triples, and enableDisable holds the arguments of
// successive WD_EnableDisable calls, where 1 disables and 2 enables. The rest is what the board
// must show afterwards.
void TestSoftBoardState::armingAndEnableGovernRequests_data()
{
    QTest::addColumn<QList<std::int32_t>>("wdogTimes"); // SetWdogTimes calls, three arguments each
    QTest::addColumn<QList<std::int32_t>>("enableDisable"); // EnableDisable calls
    QTest::addColumn<std::int32_t>("status");
    QTest::addColumn<std::int32_t>("resetAnswer"); // to a reset in 10 seconds
    QTest::addColumn<std::int32_t>("powerOnDelayAnswer");

    const QList<std::int32_t> none;
    // The rows read status 0x1 as armed and 0x8 as disabled. A reset request gets 10 only when the
    // board is armed and enabled, else 0x10000. Power-on delays are refused with 1 whenever the
    // board is armed.
    QTest::newRow("fresh board") << none << none << 0x0 << 0x10000 << 0;
    QTest::newRow("armed") << QList{600, 0, 1} << none << 0x1 << 10 << 1;
    QTest::newRow("armed, disabled") << QList{600, 0, 1} << QList{1} << 0x9 << 0x10000 << 1;
    QTest::newRow("armed, disabled, enabled") << QList{600, 0, 1} << QList{1, 2} << 0x1 << 10 << 1;
    QTest::newRow("disabled, not armed") << none << QList{1} << 0x8 << 0x10000 << 0;
    // A time without the flag arms nothing.
    QTest::newRow("time set without arming") << QList{300, 0, 0} << none << 0x0 << 0x10000 << 0;
    QTest::newRow("arming flag without time") << QList{0, 0, 1} << none << 0x0 << 0x10000 << 0;
    // Time zero with the flag disarms a board armed before.
    QTest::newRow("armed, then time zero stops it") << QList{600, 0, 1, 0, 0, 1} << none << 0x0 << 0x10000 << 0;
    // Once the board is armed, a new time without the flag leaves it armed.
    QTest::newRow("armed, then new time without flag")
        << QList{600, 0, 1, 300, 0, 0} << none << 0x1 << 10 << 1;
}

// Applies the row's calls, then checks the status, the reset answer and whether power-on delays
// are taken, reading the delays back in both cases.
void TestSoftBoardState::armingAndEnableGovernRequests()
{
    QFETCH(QList<std::int32_t>, wdogTimes);
    QFETCH(QList<std::int32_t>, enableDisable);
    QFETCH(std::int32_t, status);
    QFETCH(std::int32_t, resetAnswer);
    QFETCH(std::int32_t, powerOnDelayAnswer);
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    // i + 2 < size walks whole triples only; a trailing partial triple is skipped.
    for (qsizetype i = 0; i + 2 < wdogTimes.size(); i += 3)
        QCOMPARE(WD_SetWdogTimes(Handle, wdogTimes[i], wdogTimes[i + 1], wdogTimes[i + 2]), SOFTBOARD_RESULT_OK);
    // WD_EnableDisable takes a 16-bit value, hence the cast.
    for (const std::int32_t value : enableDisable)
        QCOMPARE(WD_EnableDisable(Handle, static_cast<std::int16_t>(value)), SOFTBOARD_RESULT_OK);

    // Bit 3 tells disabled; bit 20 is never the board's own.
    QCOMPARE(statusBits(), status);
    QCOMPARE(call(SOFTBOARD_WD_EnableDisablePcReset, {Handle, 1, 10}).values[0], resetAnswer);

    const Answer delays = call(SOFTBOARD_WD_SetPowerOnDlyTimes, {Handle, 45, 30, 0});
    QCOMPARE(delays.result, SOFTBOARD_RESULT_OK);
    QCOMPARE(delays.values[0], powerOnDelayAnswer);
    // Accepted delays (answer 0) are stored as 45, 30; refused ones leave the fresh 0, 0.
    const QList<std::int32_t> stored = powerOnDelayAnswer == 0 ? QList{45, 30} : QList{0, 0};
    QCOMPARE(call(SOFTBOARD_WD_GetPowerOnDlyTimes, {Handle}).values, padded(stored));
}

// The board starts on. The first 2 reports 1 and switches off. The second 2 reports 0 and leaves
// it off, as the read with 0 confirms. 1 then reports 0 and switches on, and the later calls see
// 1. So 0 reads, 1 switches on and 2 switches off.
void TestSoftBoardState::powerModuleToggles()
{
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    // Each answer is the state before the call.
    QCOMPARE(call(SOFTBOARD_WD_GetSetPowerModule, {Handle, 2}).values[0], 1);
    QCOMPARE(call(SOFTBOARD_WD_GetSetPowerModule, {Handle, 2}).values[0], 0);
    QCOMPARE(call(SOFTBOARD_WD_GetSetPowerModule, {Handle, 0}).values[0], 0);
    QCOMPARE(call(SOFTBOARD_WD_GetSetPowerModule, {Handle, 1}).values[0], 0);
    QCOMPARE(call(SOFTBOARD_WD_GetSetPowerModule, {Handle, 1}).values[0], 1);
    QCOMPARE(call(SOFTBOARD_WD_GetSetPowerModule, {Handle, 0}).values[0], 1);
}

void TestSoftBoardState::userCodeStoredAndReported()
{
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);

    // NewCode is stored and reported back; nothing is written past either code.
    Io write;
    fill(write.newCode(), "01234567");
    QCOMPARE(invoke(SOFTBOARD_WD_GetSetNvUserCode, {Handle, 1}, write), SOFTBOARD_RESULT_OK);
    QCOMPARE(bytesOf(write.reportedCode()), QByteArray("01234567"));
    QCOMPARE(bytesOf(write.newCode()), QByteArray("01234567"));
    // The margin behind the reported code is still all preset.
    QCOMPARE(marginOf(write.reportedCode()), QByteArray(OverrunMargin, CodePreset));

    // A NewCode of eight zero bytes replaces the earlier code and is reported back as such.
    Io zeros;
    zeros.newCode().fill(0);
    QCOMPARE(invoke(SOFTBOARD_WD_GetSetNvUserCode, {Handle, 1}, zeros), SOFTBOARD_RESULT_OK);
    QCOMPARE(bytesOf(zeros.reportedCode()), QByteArray(8, '\0'));
}

// Device info (fourth value) and temperature (third value) share one tickle counter, which each of
// those calls moves by one. Other functions and refused calls leave it alone. Trace from n: n+1,
// no change, n+2, refused, n+3.
void TestSoftBoardState::tickleCountMoves()
{
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    const std::int32_t first = call(SOFTBOARD_WD_GetDeviceInfo, {Handle}).values[3];
    QCOMPARE(call(SOFTBOARD_WD_GetTempTickle, {Handle}).values[2], first + 1);
    QCOMPARE(call(SOFTBOARD_WD_GetWdogTimes, {Handle}).result, SOFTBOARD_RESULT_OK); // reports no tickle count
    QCOMPARE(call(SOFTBOARD_WD_GetDeviceInfo, {Handle}).values[3], first + 2);
    // Handle + 1 is not the open handle, so the call is refused and the counter holds.
    QCOMPARE(call(SOFTBOARD_WD_GetTempTickle, {Handle + 1}).result, SOFTBOARD_RESULT_NOT_OPEN);
    QCOMPARE(call(SOFTBOARD_WD_GetTempTickle, {Handle}).values[2], first + 3);
}

// Checks which calls need an open board, that Open reports Handle, that a second close is refused,
// and that stored state lives through a close and reopen.
void TestSoftBoardState::openAndClose()
{
    // These three work on a closed board.
    QCOMPARE(call(SOFTBOARD_WD_GetDllVersion, {}).result, SOFTBOARD_RESULT_OK);
    Io messages;
    // Takes no handle; it fills msg1 with "No error" and msg2 with infoText.
    QCOMPARE(WD_GetErrorInfoMsg(messages.msg1(), messages.msg2()), SOFTBOARD_RESULT_OK);
    QCOMPARE(bytesOf(messages.msg1()), messageWith("No error"));
    QCOMPARE(bytesOf(messages.msg2()), messageWith(infoText));

    const Answer opened = call(SOFTBOARD_WD_Open, {});
    QCOMPARE(opened.result, SOFTBOARD_RESULT_OK);
    QCOMPARE(opened.values, padded({Handle}));
    QCOMPARE(call(SOFTBOARD_WD_GetComPortNum, {Handle}).result, SOFTBOARD_RESULT_OK);

    QCOMPARE(WD_Close(Handle), SOFTBOARD_RESULT_OK);
    QCOMPARE(call(SOFTBOARD_WD_GetComPortNum, {Handle}).result, SOFTBOARD_RESULT_NOT_OPEN);
    // Closing a board that is already closed is refused with NOT_OPEN.
    QCOMPARE(WD_Close(Handle), SOFTBOARD_RESULT_NOT_OPEN);

    // Opening again keeps what the board held.
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    QCOMPARE(WD_SetWdogTimes(Handle, 600, 0, 1), SOFTBOARD_RESULT_OK);
    QCOMPARE(WD_Close(Handle), SOFTBOARD_RESULT_OK);
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    // Still 0x1: the arming from before the close is kept.
    QCOMPARE(statusBits(), 0x1);
}

// Adds one row per function for the closed board with the right handle, and two more for the open
// board called with handles 0 and 2. Every row must be refused.
void TestSoftBoardState::refusedCallsWriteAndChangeNothing_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<SoftBoardFunction>("function");
    QTest::addColumn<QList<std::int32_t>>("args"); // those that would change the board if it took them

    struct Row {
        const char *name;
        SoftBoardFunction function;
        QList<std::int32_t> args; // without the handle
    };
    // Each row's args follow the handle; the setters get values that would show in the settings if
    // the call were taken.
    const Row rows[] = {
        {"WD_GetComPortNum", SOFTBOARD_WD_GetComPortNum, {}},
        {"WD_Close", SOFTBOARD_WD_Close, {}},
        {"WD_GetWDogType", SOFTBOARD_WD_GetWDogType, {}},
        {"WD_GetDeviceInfo", SOFTBOARD_WD_GetDeviceInfo, {}},
        {"WD_GetTempTickle", SOFTBOARD_WD_GetTempTickle, {}},
        {"WD_SetPowerOnDlyTimes", SOFTBOARD_WD_SetPowerOnDlyTimes, {45, 30, 0}},
        {"WD_GetPowerOnDlyTimes", SOFTBOARD_WD_GetPowerOnDlyTimes, {}},
        {"WD_SetWdogTimes", SOFTBOARD_WD_SetWdogTimes, {77, 88, 1}},
        {"WD_SetBuzzer", SOFTBOARD_WD_SetBuzzer, {15, 250, 3}},
        {"WD_GetWdogTimes", SOFTBOARD_WD_GetWdogTimes, {}},
        {"WD_GetResetCount", SOFTBOARD_WD_GetResetCount, {0}},
        {"WD_GetSetNvTempOffset", SOFTBOARD_WD_GetSetNvTempOffset, {1, 11}},
        {"WD_GetSetNvRelayPulse", SOFTBOARD_WD_GetSetNvRelayPulse, {1, 25}},
        {"WD_GetSetNvUserCode", SOFTBOARD_WD_GetSetNvUserCode, {1}},
        {"WD_EnableDisable", SOFTBOARD_WD_EnableDisable, {1}},
        {"WD_GetBuzzer", SOFTBOARD_WD_GetBuzzer, {}},
        {"WD_EnableDisablePcReset", SOFTBOARD_WD_EnableDisablePcReset, {1, 10}},
        {"WD_GetSetPowerModule", SOFTBOARD_WD_GetSetPowerModule, {2}},
    };
    for (const Row &row : rows)
        QTest::addRow("%s, board closed", row.name) << false << row.function << QList{Handle} + row.args;
    for (const std::int32_t handle : {0, 2}) {
        for (const Row &row : rows)
            QTest::addRow("%s, handle %d", row.name, handle) << true << row.function << QList{handle} + row.args;
    }
}

// Snapshots the settings on an open board and closes it for closed-board rows. It checks that the
// refused call wrote no value and no code, then reopens and compares the settings with the
// snapshot.
void TestSoftBoardState::refusedCallsWriteAndChangeNothing()
{
    QFETCH(bool, open);
    QFETCH(SoftBoardFunction, function);
    QFETCH(QList<std::int32_t>, args);

    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    const QList<std::int32_t> before = boardSettings();
    if (!open)
        QCOMPARE(WD_Close(Handle), SOFTBOARD_RESULT_OK);

    Io io;
    QCOMPARE(invoke(function, args, io), SOFTBOARD_RESULT_NOT_OPEN);
    QCOMPARE(io.valueList(), padded({}));
    // The reported code keeps its eight preset bytes, so a refused user-code call writes nothing
    // there.
    QCOMPARE(bytesOf(io.reportedCode()), QByteArray(8, CodePreset));

    // Reopens so that the settings are read with the board open, as they were for the snapshot.
    if (!open)
        QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    QCOMPARE(boardSettings(), before);
}

// Runs a full program sequence, then a short second run on the same board without a reset; every
// step must return 0 and report exactly its values.
void TestSoftBoardState::programSequenceTwice()
{
    struct Step {
        SoftBoardFunction function;
        QList<std::int32_t> args;
        QList<std::int32_t> values;    // expected
        QByteArray newCode;            // set before the call
        QByteArray reportedCode;       // expected, when not empty
    };
    // Eight zero bytes, used both as NewCode and as the expected reported code.
    const QByteArray zeros(8, '\0');
    // Power-on delays are set while the board is still unarmed, so they are taken; SetWdogTimes
    // arms it afterwards. Temp offset and relay pulse are set and then set back to 0.
    // EnableDisable with 1 and then 2 shows status 0x9 and then 0x1, with the tickle count going
    // 1, 2.
    const QList<Step> firstRun = {
        {SOFTBOARD_WD_GetDllVersion, {}, {0x02030107}, {}, {}},
        {SOFTBOARD_WD_Open, {}, {Handle}, {}, {}},
        {SOFTBOARD_WD_GetComPortNum, {Handle}, {3}, {}, {}},
        {SOFTBOARD_WD_SetPowerOnDlyTimes, {Handle, 600, 0, 1}, {0}, {}, {}},
        {SOFTBOARD_WD_GetPowerOnDlyTimes, {Handle}, {600, 0}, {}, {}},
        {SOFTBOARD_WD_SetWdogTimes, {Handle, 600, 0, 1}, {}, {}, {}},
        {SOFTBOARD_WD_GetWdogTimes, {Handle}, {600, 0, 600, 120}, {}, {}},
        {SOFTBOARD_WD_GetResetCount, {Handle, 1}, {2}, {}, {}},
        {SOFTBOARD_WD_GetSetNvTempOffset, {Handle, 1, 11}, {11}, {}, {}},
        {SOFTBOARD_WD_GetSetNvTempOffset, {Handle, 1, 0}, {0}, {}, {}},
        {SOFTBOARD_WD_EnableDisable, {Handle, 1}, {}, {}, {}},
        {SOFTBOARD_WD_GetDeviceInfo, {Handle}, {0x9, 0x3, 0x0203, 1, 0}, {}, {}},
        {SOFTBOARD_WD_EnableDisable, {Handle, 2}, {}, {}, {}},
        {SOFTBOARD_WD_GetDeviceInfo, {Handle}, {0x1, 0x3, 0x0203, 2, 0}, {}, {}},
        {SOFTBOARD_WD_GetSetNvRelayPulse, {Handle, 1, 25}, {25}, {}, {}},
        {SOFTBOARD_WD_GetSetNvRelayPulse, {Handle, 1, 0}, {0}, {}, {}},
        {SOFTBOARD_WD_SetBuzzer, {Handle, 15, 250, 3}, {}, {}, {}},
        {SOFTBOARD_WD_GetBuzzer, {Handle}, {15, 250}, {}, {}},
        {SOFTBOARD_WD_SetBuzzer, {Handle, 0, 0, 3}, {}, {}, {}},
        {SOFTBOARD_WD_GetBuzzer, {Handle}, {0, 0}, {}, {}},
        {SOFTBOARD_WD_GetSetNvUserCode, {Handle, 1}, {}, "01234567", "01234567"},
        {SOFTBOARD_WD_GetSetNvUserCode, {Handle, 1}, {}, zeros, zeros},
        {SOFTBOARD_WD_EnableDisablePcReset, {Handle, 1, 10}, {10}, {}, {}},
        {SOFTBOARD_WD_GetSetPowerModule, {Handle, 2}, {1}, {}, {}},
        {SOFTBOARD_WD_GetSetPowerModule, {Handle, 1}, {0}, {}, {}},
        {SOFTBOARD_WD_Close, {Handle}, {}, {}, {}},
    };
    // Opening again keeps the armed state. The same delays are therefore refused with 1, and the
    // 600, 0 stored in the first run stay.
    const QList<Step> secondRun = {
        {SOFTBOARD_WD_Open, {}, {Handle}, {}, {}},
        {SOFTBOARD_WD_SetPowerOnDlyTimes, {Handle, 600, 0, 1}, {1}, {}, {}}, // refused: armed since the first run
        {SOFTBOARD_WD_GetPowerOnDlyTimes, {Handle}, {600, 0}, {}, {}},
    };

    // The second run follows the first with no reset in between, which is what makes its refusal
    // show.
    for (const QList<Step> &run : {firstRun, secondRun}) {
        for (const Step &step : run) {
            Io io;
            // Only steps that name a NewCode fill it.
            if (!step.newCode.isEmpty())
                fill(io.newCode(), step.newCode);
            const std::int32_t result = invoke(step.function, step.args, io);
            const QByteArray name = softboard_function_name(step.function);
            // Comparing the name together with the result makes a failure message name the
            // function that returned nonzero.
            QCOMPARE(name + " -> " + QByteArray::number(result), name + " -> 0");
            QCOMPARE(io.valueList(), padded(step.values));
            // An empty reportedCode means the step's code is not checked.
            if (!step.reportedCode.isEmpty())
                QCOMPARE(bytesOf(io.reportedCode()), step.reportedCode);
        }
    }
}

// Runs every private slot in declaration order without an application object.
QTEST_APPLESS_MAIN(TestSoftBoardState)

#include "tst_softboardstate.moc"
