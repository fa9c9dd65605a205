// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Scripted answers of the software board: values, buffers, queues, and
// writes past the end of every buffer.
#include "softboardcalls.h"

#include <QTest>

using namespace softboardcalls;

// Qt Test fixture for scripted answers; Qt Test runs init before and cleanup after each test
// function and each data row, so every row starts from a freshly reset board.
class TestSoftBoardScripts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scriptedValues_data();
    void scriptedValues();
    void scriptsQueueInOrder();
    void boardLogicRunsUnderScripts();
    void scriptedBuffers_data();
    void scriptedBuffers();
    void overrunWritesBehindEveryBuffer_data();
    void overrunWritesBehindEveryBuffer();
};

// Resets before each row so that a script queued, or a setting stored, by an earlier row cannot
// answer here.
void TestSoftBoardScripts::init()
{
    softboard_reset();
}

// Clears both environment variables and resets again, so nothing a row set up outlives it.
void TestSoftBoardScripts::cleanup()
{
    qunsetenv("SOFTBOARD_SCENARIO");
    qunsetenv("SOFTBOARD_TRACE");
    softboard_reset();
}

// Each row scripts one answer for WD_GetWdogTimes. open tells whether the board is opened first.
// overrideResult and scriptedResult fill the answer's result fields. modes and scriptedValues fill
// the first entries of valueMode and value. result and values are what the call must report.
void TestSoftBoardScripts::scriptedValues_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<std::int32_t>("overrideResult");
    QTest::addColumn<std::int32_t>("scriptedResult");
    QTest::addColumn<QList<std::int32_t>>("modes");
    QTest::addColumn<QList<std::int32_t>>("scriptedValues");
    QTest::addColumn<std::int32_t>("result");
    QTest::addColumn<QList<std::int32_t>>("values"); // of WD_GetWdogTimes

    // none leaves every mode and value at the zero given by answer{}.
    const QList<std::int32_t> none;
    // An all-zero answer changes nothing: the open board reports its own result 0 and times 0, 0,
    // 0, 120.
    QTest::newRow("zero answer: the board's own") << true << 0 << 0 << none << none << 0 << QList{0, 0, 0, 120};
    // With overrideResult set, the scripted 7 becomes the result while the values stay the
    // board's.
    QTest::newRow("result only") << true << 1 << 7 << none << none << 7 << QList{0, 0, 0, 120};
    // On a closed board the override turns the refusal into result 0, yet no value is written
    // because every mode stays zero.
    QTest::newRow("result zero replaces a failure")
        << false << 1 << 0 << none << none << 0 << QList<std::int32_t>{};
    // Without overrideResult the scripted 7 is ignored.
    QTest::newRow("result set, not overridden") << true << 0 << 7 << none << none << 0 << QList{0, 0, 0, 120};
    using Modes = QList<std::int32_t>;
    // Only the first value is scripted; the three later modes stay zero and keep the board's 0, 0,
    // 120.
    QTest::newRow("one value") << true << 0 << 0 << Modes{SOFTBOARD_OUTPUT_SCRIPTED} << QList{77} << 0 << QList{77, 0, 0, 120};
    // Scripting index 3 alone replaces just the fourth value, here -5.
    QTest::newRow("last value") << true << 0 << 0 << Modes{SOFTBOARD_OUTPUT_BOARD_ANSWER, SOFTBOARD_OUTPUT_BOARD_ANSWER, SOFTBOARD_OUTPUT_BOARD_ANSWER, SOFTBOARD_OUTPUT_SCRIPTED}
                                << QList{0, 0, 0, -5} << 0 << QList{0, 0, 0, -5};
    // UNTOUCHED outputs are not written, so they keep Preset, the value placed there before the
    // call; index 2 still gets the board's 0.
    QTest::newRow("untouched keeps presets") << true << 0 << 0
                                             << Modes{SOFTBOARD_OUTPUT_UNTOUCHED, SOFTBOARD_OUTPUT_UNTOUCHED, SOFTBOARD_OUTPUT_BOARD_ANSWER, SOFTBOARD_OUTPUT_UNTOUCHED} << none
                                             << 0 << QList{Preset, Preset, 0, Preset};
    // Scripted values are written even though the closed board refuses; without overrideResult the
    // result stays NOT_OPEN.
    QTest::newRow("value though the board refuses")
        << false << 0 << 0 << Modes{SOFTBOARD_OUTPUT_SCRIPTED} << QList{5} << std::int32_t(SOFTBOARD_RESULT_NOT_OPEN) << QList{5};
    // A full script: result -1 and all four values come from the answer.
    QTest::newRow("everything scripted") << true << 1 << -1 << Modes{SOFTBOARD_OUTPUT_SCRIPTED, SOFTBOARD_OUTPUT_SCRIPTED, SOFTBOARD_OUTPUT_SCRIPTED, SOFTBOARD_OUTPUT_SCRIPTED}
                                         << QList{1, 2, 3, 4} << -1 << QList{1, 2, 3, 4};
}

// Builds the answer from the row, queues it with softboard_script_next and makes two calls. The
// first must report the scripted mix; the second must report the board's own result, for an open
// board or a closed one.
void TestSoftBoardScripts::scriptedValues()
{
    QFETCH(bool, open);
    QFETCH(std::int32_t, overrideResult);
    QFETCH(std::int32_t, scriptedResult);
    QFETCH(QList<std::int32_t>, modes);
    QFETCH(QList<std::int32_t>, scriptedValues);
    QFETCH(std::int32_t, result);
    QFETCH(QList<std::int32_t>, values);
    if (open)
        QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);

    // answer{} zeroes every field, so modes and values the row leaves out stay zero, and buffer
    // and overrun settings play no part.
    SoftBoardAnswer answer{};
    answer.overrideResult = overrideResult;
    answer.result = scriptedResult;
    // Rows give at most four modes and four values, matching the four values WD_GetWdogTimes
    // reports; the cast only relabels the stored number as SoftBoardOutput.
    for (qsizetype i = 0; i < modes.size(); ++i)
        answer.valueMode[i] = static_cast<SoftBoardOutput>(modes[i]);
    for (qsizetype i = 0; i < scriptedValues.size(); ++i)
        answer.value[i] = scriptedValues[i];
    softboard_script_next(SOFTBOARD_WD_GetWdogTimes, &answer);

    const Answer scripted = call(SOFTBOARD_WD_GetWdogTimes, {Handle});
    QCOMPARE(scripted.result, result);
    QCOMPARE(scripted.values, padded(values));
    // Used up by that one call.
    QCOMPARE(call(SOFTBOARD_WD_GetWdogTimes, {Handle}).result, open ? SOFTBOARD_RESULT_OK : SOFTBOARD_RESULT_NOT_OPEN);
}

// A queued next answer is used before the standing every answer, even though every was registered
// first. Next answers come out in the order they were queued, and each function keeps its own
// queue. Trace for the port: 10, 11, then 20 on each later call until every is replaced (21) or
// cleared with nullptr (the board's 3).
void TestSoftBoardScripts::scriptsQueueInOrder()
{
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    // The answers differ only in the first value, which the test reads back.
    const SoftBoardAnswer first = valueAnswer(10), second = valueAnswer(11), every = valueAnswer(20),
                   replaced = valueAnswer(21), other = valueAnswer(30);
    softboard_script_every(SOFTBOARD_WD_GetComPortNum, &every);
    softboard_script_next(SOFTBOARD_WD_GetComPortNum, &first);
    softboard_script_next(SOFTBOARD_WD_GetComPortNum, &second);
    softboard_script_next(SOFTBOARD_WD_GetWDogType, &other);

    const auto port = [] { return call(SOFTBOARD_WD_GetComPortNum, {Handle}).values[0]; };
    QCOMPARE(call(SOFTBOARD_WD_GetWDogType, {Handle}).values[0], 30); // each function has its own queue
    QCOMPARE(port(), 10);
    QCOMPARE(port(), 11);
    QCOMPARE(port(), 20);
    QCOMPARE(port(), 20);
    // Registering every again replaces the standing answer instead of queuing behind it.
    softboard_script_every(SOFTBOARD_WD_GetComPortNum, &replaced);
    QCOMPARE(port(), 21);
    // A null every answer removes the standing one, so the board answers for itself.
    softboard_script_every(SOFTBOARD_WD_GetComPortNum, nullptr);
    QCOMPARE(port(), 3);
    // GetWDogType's one queued answer was spent on the first call, so it is back to the board's 5.
    QCOMPARE(call(SOFTBOARD_WD_GetWDogType, {Handle}).values[0], 5);

    // Out-of-range functions and a null answer are ignored.
    softboard_script_next(SOFTBOARD_FUNCTION_COUNT, &first);
    softboard_script_every(SOFTBOARD_FUNCTION_COUNT, &first);
    // An on_call hook for an out-of-range function is dropped as well.
    softboard_on_call(SOFTBOARD_FUNCTION_COUNT, [](void *) {}, nullptr);
    softboard_script_next(SOFTBOARD_WD_GetComPortNum, nullptr);
    // Still 3: none of the four ignored calls left an answer for GetComPortNum.
    QCOMPARE(port(), 3);
}

// A script alters only what the caller sees; the board's own logic still runs, and stores or
// refuses just as it would without the script.
void TestSoftBoardScripts::boardLogicRunsUnderScripts()
{
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    SoftBoardAnswer failing{};
    failing.overrideResult = 1;
    failing.result = 9;
    softboard_script_next(SOFTBOARD_WD_SetWdogTimes, &failing);
    // The override reports 9, yet the board stored the times, as the read-back shows; that arming
    // is why the next set of delays is refused.
    QCOMPARE(WD_SetWdogTimes(Handle, 600, 0, 1), 9);
    QCOMPARE(call(SOFTBOARD_WD_GetWdogTimes, {Handle}).values, padded({600, 0, 600, 120}));

    // The board refuses (armed); the script makes it look accepted, but
    // nothing is stored.
    const SoftBoardAnswer accepted = valueAnswer(0);
    softboard_script_next(SOFTBOARD_WD_SetPowerOnDlyTimes, &accepted);
    QCOMPARE(call(SOFTBOARD_WD_SetPowerOnDlyTimes, {Handle, 45, 30, 0}).values[0], 0);
    QCOMPARE(call(SOFTBOARD_WD_GetPowerOnDlyTimes, {Handle}).values, padded({0, 0}));
}

// Each row scripts one of the two buffers of a call. Buffer 0 is msg1 or NewCode and buffer 1 is
// msg2 or the reported code, as scriptedBuffers maps them. Message buffers hold 257 bytes and
// codes 8, and length is cut to that size.
void TestSoftBoardScripts::scriptedBuffers_data()
{
    QTest::addColumn<SoftBoardFunction>("function");
    QTest::addColumn<std::int32_t>("buffer");
    QTest::addColumn<std::int32_t>("mode");
    QTest::addColumn<std::int32_t>("length");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected"); // the whole buffer after the call
    QTest::addColumn<QByteArray>("other");    // the call's other buffer after the call

    // A message buffer no call has written: 257 preset bytes, the expected result whenever nothing
    // is copied.
    const QByteArray message(257, MessagePreset);
    // When the board answers for itself, infoText goes to msg2 and "No error" to msg1.
    const QByteArray info = messageWith(infoText);
    const QByteArray error = messageWith("No error");
    const QByteArray code(8, CodePreset);
    const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // With BOARD_ANSWER the scripted length and bytes are ignored, and msg2 gets the board's text.
    QTest::newRow("message: board's text") << SOFTBOARD_WD_GetErrorInfoMsg << 1 << int(SOFTBOARD_OUTPUT_BOARD_ANSWER) << 3 << QByteArray("xy")
                                           << info << error;
    // Length alone decides how much is copied: 256 bytes go in with no zero, and byte 257 keeps
    // the preset.
    QTest::newRow("message: 256 bytes without a zero") << SOFTBOARD_WD_GetErrorInfoMsg << 1 << int(SOFTBOARD_OUTPUT_SCRIPTED) << 256
                                                       << QByteArray(256, 'A') << QByteArray(256, 'A') + MessagePreset
                                                       << error;
    QTest::newRow("message: all 257 bytes") << SOFTBOARD_WD_GetErrorInfoMsg << 1 << int(SOFTBOARD_OUTPUT_SCRIPTED) << 257
                                            << QByteArray(257, 'B') << QByteArray(257, 'B') << error;
    // 100000 is cut to the buffer's 257 bytes.
    QTest::newRow("message: length cut to 257") << SOFTBOARD_WD_GetErrorInfoMsg << 1 << int(SOFTBOARD_OUTPUT_SCRIPTED) << 100000
                                                << QByteArray(257, 'C') << QByteArray(257, 'C') << error;
    QTest::newRow("message: short text, rest as preset")
        << SOFTBOARD_WD_GetErrorInfoMsg << 1 << int(SOFTBOARD_OUTPUT_SCRIPTED) << 3 << QByteArray("hi\0", 3) << messageWith("hi") << error;
    // A length of 0 or below copies nothing, even in scripted mode, so the whole buffer stays
    // preset.
    QTest::newRow("message: length 0") << SOFTBOARD_WD_GetErrorInfoMsg << 1 << int(SOFTBOARD_OUTPUT_SCRIPTED) << 0 << QByteArray("hi")
                                       << message << error;
    QTest::newRow("message: negative length") << SOFTBOARD_WD_GetErrorInfoMsg << 1 << int(SOFTBOARD_OUTPUT_SCRIPTED) << -1 << QByteArray("hi")
                                              << message << error;
    QTest::newRow("message: untouched") << SOFTBOARD_WD_GetErrorInfoMsg << 1 << int(SOFTBOARD_OUTPUT_UNTOUCHED) << 0 << QByteArray()
                                        << message << error;
    // Scripting buffer 0 changes only msg1; msg2 still gets the board's info text.
    QTest::newRow("message 1 scripted, 2 the board's")
        << SOFTBOARD_WD_GetErrorInfoMsg << 0 << int(SOFTBOARD_OUTPUT_SCRIPTED) << 4 << QByteArray("bad\0", 4) << messageWith("bad") << info;

    // NewCode holds "01234567", which the board stores and reports.
    const QByteArray stored = "01234567";
    // Under BOARD_ANSWER the board stores NewCode and reports it in the second buffer.
    QTest::newRow("user code: board's code") << SOFTBOARD_WD_GetSetNvUserCode << 1 << int(SOFTBOARD_OUTPUT_BOARD_ANSWER) << 0 << QByteArray()
                                             << stored << stored;
    QTest::newRow("user code: 8 bytes") << SOFTBOARD_WD_GetSetNvUserCode << 1 << int(SOFTBOARD_OUTPUT_SCRIPTED) << 8 << alphabet
                                        << alphabet.left(8) << stored;
    // 257 is cut to the code's 8 bytes, so only ABCDEFGH lands.
    QTest::newRow("user code: length cut to 8") << SOFTBOARD_WD_GetSetNvUserCode << 1 << int(SOFTBOARD_OUTPUT_SCRIPTED) << 257 << alphabet
                                                << alphabet.left(8) << stored;
    // The three bytes ABC are written, then come the five preset bytes that were already there.
    QTest::newRow("user code: 3 bytes, rest as preset")
        << SOFTBOARD_WD_GetSetNvUserCode << 1 << int(SOFTBOARD_OUTPUT_SCRIPTED) << 3 << alphabet << alphabet.left(3) + code.left(5) << stored;
    QTest::newRow("user code: untouched") << SOFTBOARD_WD_GetSetNvUserCode << 1 << int(SOFTBOARD_OUTPUT_UNTOUCHED) << 0 << QByteArray()
                                          << code << stored;
    // Buffer 0 is NewCode. The board reads and stores 01234567 before the scripted 87654321
    // overwrites NewCode, so the reported code stays 01234567.
    QTest::newRow("user code: NewCode written after the board read it")
        << SOFTBOARD_WD_GetSetNvUserCode << 0 << int(SOFTBOARD_OUTPUT_SCRIPTED) << 8 << QByteArray("87654321") << QByteArray("87654321")
        << stored;
}

// Queues a one-buffer script, fills NewCode and makes the call. It then checks the scripted
// buffer, the other buffer and the margin behind both.
void TestSoftBoardScripts::scriptedBuffers()
{
    QFETCH(SoftBoardFunction, function);
    QFETCH(std::int32_t, buffer);
    QFETCH(std::int32_t, mode);
    QFETCH(std::int32_t, length);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, other);
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);

    SoftBoardAnswer answer{};
    answer.bufferMode[buffer] = static_cast<SoftBoardOutput>(mode);
    answer.bufferLength[buffer] = length;
    // The copy is bounded by SOFTBOARD_BUFFER_BYTES so that longer test bytes cannot run past
    // bufferBytes; bufferLength, not this copy, decides how much reaches the call's buffer.
    std::memcpy(answer.bufferBytes[buffer], bytes.constData(), std::min<qsizetype>(bytes.size(), SOFTBOARD_BUFFER_BYTES));
    softboard_script_next(function, &answer);

    Io io;
    // NewCode is filled for every row because the user-code call reads it; message rows never look
    // at it.
    fill(io.newCode(), "01234567");
    QCOMPARE(invoke(function, {Handle, 1}, io), SOFTBOARD_RESULT_OK);
    // Message calls map buffers 0 and 1 to msg1 and msg2; the user-code call maps them to NewCode
    // and the reported code.
    const bool message = function == SOFTBOARD_WD_GetErrorInfoMsg;
    const QByteArray first = message ? bytesOf(io.msg1()) : bytesOf(io.newCode());
    const QByteArray second = message ? bytesOf(io.msg2()) : bytesOf(io.reportedCode());
    QCOMPARE(buffer == 0 ? first : second, expected);
    QCOMPARE(buffer == 0 ? second : first, other);
    // Nothing behind either buffer.
    for (const QByteArray &margin : message ? QList{marginOf(io.msg1()), marginOf(io.msg2())}
                                            : QList{marginOf(io.newCode()), marginOf(io.reportedCode())})
        QCOMPARE(margin, QByteArray(OverrunMargin, message ? MessagePreset : CodePreset));
}

// Each row asks for overrun bytes behind every buffer of a call, and gives how many must actually
// appear; a negative request writes none.
void TestSoftBoardScripts::overrunWritesBehindEveryBuffer_data()
{
    QTest::addColumn<SoftBoardFunction>("function");
    QTest::addColumn<std::int32_t>("overrun");
    QTest::addColumn<std::int32_t>("written"); // bytes written behind each buffer

    // Both buffer-writing functions get the same five rows, each named after its function.
    for (const SoftBoardFunction function : {SOFTBOARD_WD_GetErrorInfoMsg, SOFTBOARD_WD_GetSetNvUserCode}) {
        const char *name = softboard_function_name(function);
        QTest::addRow("%s, none", name) << function << 0 << 0;
        QTest::addRow("%s, 1 byte", name) << function << 1 << 1;
        QTest::addRow("%s, 300 bytes", name) << function << 300 << 300;
        QTest::addRow("%s, the program's whole margin", name)
            << function << std::int32_t(OverrunMargin) << std::int32_t(OverrunMargin);
        QTest::addRow("%s, negative", name) << function << -5 << 0;
    }
}

// overrunBytes bytes of overrunByte go behind each buffer of the call, while the buffers
// themselves keep the board's own answer.
void TestSoftBoardScripts::overrunWritesBehindEveryBuffer()
{
    QFETCH(SoftBoardFunction, function);
    QFETCH(std::int32_t, overrun);
    QFETCH(std::int32_t, written);
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    SoftBoardAnswer answer{};
    answer.overrunBytes = overrun;
    answer.overrunByte = 0xAB;
    softboard_script_next(function, &answer);

    Io io;
    fill(io.newCode(), "01234567");
    QCOMPARE(invoke(function, {Handle, 1}, io), SOFTBOARD_RESULT_OK);

    // The buffers themselves hold the board's answer; behind each, `written`
    // bytes of 0xAB, then the preset again.
    const bool message = function == SOFTBOARD_WD_GetErrorInfoMsg;
    const char preset = message ? MessagePreset : CodePreset;
    // Example: overrun 1 expects one 0xAB byte followed by OverrunMargin - 1 preset bytes; overrun
    // -5 expects a margin of presets only.
    const QByteArray margin = QByteArray(written, '\xAB') + QByteArray(OverrunMargin - written, preset);
    if (message) {
        QCOMPARE(bytesOf(io.msg1()), messageWith("No error"));
        QCOMPARE(bytesOf(io.msg2()), messageWith(infoText));
        QCOMPARE(marginOf(io.msg1()), margin);
        QCOMPARE(marginOf(io.msg2()), margin);
    } else {
        // NewCode stays 01234567, and the board reports it back unchanged.
        QCOMPARE(bytesOf(io.newCode()), QByteArray("01234567"));
        QCOMPARE(bytesOf(io.reportedCode()), QByteArray("01234567"));
        QCOMPARE(marginOf(io.newCode()), margin);
        QCOMPARE(marginOf(io.reportedCode()), margin);
    }
}

// Qt Test main without an application object; it runs every private slot in declaration order.
QTEST_APPLESS_MAIN(TestSoftBoardScripts)

#include "tst_softboardscripts.moc"
