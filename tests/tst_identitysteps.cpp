// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Library message and board identity steps: GetTextMessages, TestBoardInfo
// and TestTempTickle, each run on its own against the software board.
#include "binding/modheader.h"
#include "stepharness.h"

#include <QTest>

using namespace Qt::StringLiterals;
using softboard::Answer;

namespace {

// What every identity call must look like when it reaches the library: the
// open handle first (the message call takes none), every output preset to 0,
// and both message buffers 256 zero bytes followed by the terminating zero.
void verifyArrival(const SoftBoardCall &call, SoftBoardFunction expected)
{
    // Names are compared instead of enum values, so a mismatch prints readable function names.
    QCOMPARE(softboard::name(call.function), softboard::name(expected));
    // The message call has no handle argument and takes two 257-byte buffers; both must arrive all
    // zero, so no text from an earlier call may reach the library.
    if (expected == SOFTBOARD_WD_GetErrorInfoMsg) {
        QCOMPARE(call.argCount, 0);
        QCOMPARE(call.bufferCount, 2);
        QCOMPARE(softboard::bufferOf(call, 0), QByteArray(257, '\0'));
        QCOMPARE(softboard::bufferOf(call, 1), QByteArray(257, '\0'));
        return;
    }
    // Every other identity call takes exactly one argument, the handle held in
    // modHeader::lngDevHandle when the check runs, and each of its valueCount outputs must arrive
    // preset to 0.
    QCOMPARE(call.argCount, 1);
    QCOMPARE(call.args[0], modHeader::lngDevHandle);
    QCOMPARE(softboard::presetsOf(call), QList<std::int32_t>(call.valueCount, 0));
}

// A message buffer of exactly 257 bytes holding `text` and zeros after it.
QByteArray messageBuffer(const QByteArray &text)
{
    // QByteArray::resize fills the added bytes with zero; text longer than 257 bytes would be cut
    // to 257.
    QByteArray buffer = text;
    buffer.resize(257, '\0');
    return buffer;
}

// These are the lines the default board's device information answer produces, without the Type
// line, because they are expected only in the row where the type call fails.
const QString defaultDeviceLines = u"-- STATUS -- Board Status Bits = 0x0\r\n"
                                   u"-- VERSION -- Firmware Version: 2.3\r\n"
                                   u"-- DIP SW -- Current Dip Switch = 0x3\r\n"
                                   u"-- TICKLE -- Tickle count = 1\r\n"
                                   u"-- DIAG   -- Board Diagnostic Bits = 0x0\r\n"_s;

} // namespace

class TestIdentitySteps : public QObject
{
    Q_OBJECT

private slots:
    void infoMessageLine_data();
    void infoMessageLine();
    void deviceInfoLines_data();
    void deviceInfoLines();
    void boardInfoResultCodes_data();
    void boardInfoResultCodes();
    void temperatureAndTickle_data();
    void temperatureAndTickle();
    void defaultBoardTwoPasses();
};

void TestIdentitySteps::infoMessageLine_data()
{
    // A null buffer column leaves that buffer to the board's own answer.
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("buffer1");
    QTest::addColumn<QByteArray>("buffer2");
    QTest::addColumn<QString>("added");

    // 257 zero bytes: a message buffer that comes back holding no text at all.
    const QByteArray empty(257, '\0');
    // This text has bytes above 0x7F, and its expected line decodes them with fromLocal8Bit rather
    // than Latin-1.
    const QByteArray degrees = "Sensor at 40\xc2\xb0 limit";

    // With both buffer columns null, the board fills both buffers itself, and only its
    // second-buffer text reaches the line.
    QTest::newRow("board's own message")
        << 0 << QByteArray() << QByteArray()
        << u"InfoMessage: Software board: simulated watchdog, no hardware attached\r\n"_s;
    // An empty message adds no line, whatever the result code; the code is still expected as the
    // last status.
    QTest::newRow("empty message, code 0") << 0 << QByteArray() << empty << QString();
    QTest::newRow("empty message, code 6") << 6 << QByteArray() << empty << QString();
    // A nonzero code, positive or negative, does not hide a message that has text.
    QTest::newRow("message with code 9") << 9 << QByteArray() << messageBuffer("Board busy")
                                         << u"InfoMessage: Board busy\r\n"_s;
    QTest::newRow("message with code -1") << -1 << QByteArray() << messageBuffer("x")
                                          << u"InfoMessage: x\r\n"_s;
    // The 257th byte, where the terminating zero belongs, is not text.
    QTest::newRow("256 bytes without a zero")
        << 0 << QByteArray() << fullMessage() + 'Z'
        << u"InfoMessage: "_s + QString::fromLatin1(fullMessage()) + u"\r\n"_s;
    // A zero right after the text ends it, and the text before it is shown whole.
    QTest::newRow("255 bytes and a zero")
        << 0 << QByteArray() << messageBuffer(fullMessage().left(255))
        << u"InfoMessage: "_s + QString::fromLatin1(fullMessage().left(255)) + u"\r\n"_s;
    // The first zero byte ends the message, so "hidden" is dropped even though it lies inside the
    // buffer.
    QTest::newRow("message ends at its first zero byte")
        << 0 << QByteArray() << messageBuffer(QByteArray("shown\0hidden", 12)) << u"InfoMessage: shown\r\n"_s;
    // Only the second buffer feeds the line: text in the first buffer alone adds nothing.
    QTest::newRow("text in the first buffer only") << 0 << messageBuffer("first buffer") << empty << QString();
    QTest::newRow("text in both buffers") << 0 << messageBuffer("first buffer") << messageBuffer("second buffer")
                                          << u"InfoMessage: second buffer\r\n"_s;
    QTest::newRow("8-bit text in the local code page")
        << 0 << QByteArray() << messageBuffer(degrees)
        << u"InfoMessage: "_s + QString::fromLocal8Bit(degrees) + u"\r\n"_s;
}

void TestIdentitySteps::infoMessageLine()
{
    QFETCH(int, result);
    QFETCH(QByteArray, buffer1);
    QFETCH(QByteArray, buffer2);
    QFETCH(QString, added);

    StepHarness harness;
    // Answer sets the result code; a buffer is replaced only when its column is not null, so the
    // board's own answer fills the rest.
    Answer answer = Answer().result(result);
    if (!buffer1.isNull())
        answer.bytes(0, buffer1);
    if (!buffer2.isNull())
        answer.bytes(1, buffer2);
    // The queued answer applies to the next GetErrorInfoMsg call.
    softboard::next(SOFTBOARD_WD_GetErrorInfoMsg, answer);

    const StepOutcome outcome = harness.run(u"GetTextMessages");

    // The step must add exactly `added` to the text and leave the answer's code as the last
    // status.
    VERIFY_OUTCOME(outcome, added, result);
    // The step makes exactly one library call, so no other call can slip in before or after the
    // message call.
    QCOMPARE(outcome.calls.size(), 1u);
    verifyArrival(outcome.calls[0], SOFTBOARD_WD_GetErrorInfoMsg);
}

void TestIdentitySteps::deviceInfoLines_data()
{
    // Every output gets a value of its own, so that an output read from the
    // wrong parameter shows up in the line of another.
    QTest::addColumn<int>("boardType");
    QTest::addColumn<int>("statusBits");
    QTest::addColumn<int>("dipSwitch");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("tickle");
    QTest::addColumn<int>("diagnostic");
    QTest::addColumn<QString>("added");

    // 515 = 2 * 256 + 3: the major part is the value divided by 256 and the minor part is the low
    // byte, giving 2.3. Hex fields print in upper case with no padding, as 0x2C and 0x5E.
    QTest::newRow("firmware 515") << 12 << 0x40 << 0x2C << 515 << 41 << 0x5E
                                  << u"-- Type    -- Board Type = 12\r\n"
                                     u"-- STATUS -- Board Status Bits = 0x40\r\n"
                                     u"-- VERSION -- Firmware Version: 2.3\r\n"
                                     u"-- DIP SW -- Current Dip Switch = 0x2C\r\n"
                                     u"-- TICKLE -- Tickle count = 41\r\n"
                                     u"-- DIAG   -- Board Diagnostic Bits = 0x5E\r\n"_s;
    // 256 gives 1.0 and 255 gives 0.255, so the minor part prints as a plain decimal byte, not
    // padded to two digits.
    QTest::newRow("firmware 256") << 12 << 0x40 << 0x2C << 256 << 41 << 0x5E
                                  << u"-- Type    -- Board Type = 12\r\n"
                                     u"-- STATUS -- Board Status Bits = 0x40\r\n"
                                     u"-- VERSION -- Firmware Version: 1.0\r\n"
                                     u"-- DIP SW -- Current Dip Switch = 0x2C\r\n"
                                     u"-- TICKLE -- Tickle count = 41\r\n"
                                     u"-- DIAG   -- Board Diagnostic Bits = 0x5E\r\n"_s;
    QTest::newRow("firmware 255") << 12 << 0x40 << 0x2C << 255 << 41 << 0x5E
                                  << u"-- Type    -- Board Type = 12\r\n"
                                     u"-- STATUS -- Board Status Bits = 0x40\r\n"
                                     u"-- VERSION -- Firmware Version: 0.255\r\n"
                                     u"-- DIP SW -- Current Dip Switch = 0x2C\r\n"
                                     u"-- TICKLE -- Tickle count = 41\r\n"
                                     u"-- DIAG   -- Board Diagnostic Bits = 0x5E\r\n"_s;
    QTest::newRow("firmware 0") << 12 << 0x40 << 0x2C << 0 << 41 << 0x5E
                                << u"-- Type    -- Board Type = 12\r\n"
                                   u"-- STATUS -- Board Status Bits = 0x40\r\n"
                                   u"-- VERSION -- Firmware Version: 0.0\r\n"
                                   u"-- DIP SW -- Current Dip Switch = 0x2C\r\n"
                                   u"-- TICKLE -- Tickle count = 41\r\n"
                                   u"-- DIAG   -- Board Diagnostic Bits = 0x5E\r\n"_s;
    // The major part is not cut to a byte.
    QTest::newRow("firmware 66051") << 12 << 0x40 << 0x2C << 0x10203 << 41 << 0x5E
                                    << u"-- Type    -- Board Type = 12\r\n"
                                       u"-- STATUS -- Board Status Bits = 0x40\r\n"
                                       u"-- VERSION -- Firmware Version: 258.3\r\n"
                                       u"-- DIP SW -- Current Dip Switch = 0x2C\r\n"
                                       u"-- TICKLE -- Tickle count = 41\r\n"
                                       u"-- DIAG   -- Board Diagnostic Bits = 0x5E\r\n"_s;
    // Division truncates toward zero (not a shift), the minor part is the
    // low byte (never negative).
    QTest::newRow("firmware -1") << 12 << 0x40 << 0x2C << -1 << 41 << 0x5E
                                 << u"-- Type    -- Board Type = 12\r\n"
                                    u"-- STATUS -- Board Status Bits = 0x40\r\n"
                                    u"-- VERSION -- Firmware Version: 0.255\r\n"
                                    u"-- DIP SW -- Current Dip Switch = 0x2C\r\n"
                                    u"-- TICKLE -- Tickle count = 41\r\n"
                                    u"-- DIAG   -- Board Diagnostic Bits = 0x5E\r\n"_s;
    // -257 / 256 truncates to -1, and the low byte of -257 is 255, so the line reads -1.255.
    QTest::newRow("firmware -257") << 12 << 0x40 << 0x2C << -257 << 41 << 0x5E
                                   << u"-- Type    -- Board Type = 12\r\n"
                                      u"-- STATUS -- Board Status Bits = 0x40\r\n"
                                      u"-- VERSION -- Firmware Version: -1.255\r\n"
                                      u"-- DIP SW -- Current Dip Switch = 0x2C\r\n"
                                      u"-- TICKLE -- Tickle count = 41\r\n"
                                      u"-- DIAG   -- Board Diagnostic Bits = 0x5E\r\n"_s;
    // Status bits print as an unsigned 32-bit hex value, so -1 shows as 0xFFFFFFFF.
    QTest::newRow("status bits -1") << 12 << -1 << 0x2C << 515 << 41 << 0x5E
                                    << u"-- Type    -- Board Type = 12\r\n"
                                       u"-- STATUS -- Board Status Bits = 0xFFFFFFFF\r\n"
                                       u"-- VERSION -- Firmware Version: 2.3\r\n"
                                       u"-- DIP SW -- Current Dip Switch = 0x2C\r\n"
                                       u"-- TICKLE -- Tickle count = 41\r\n"
                                       u"-- DIAG   -- Board Diagnostic Bits = 0x5E\r\n"_s;
    QTest::newRow("status bits 0") << 12 << 0 << 0x2C << 515 << 41 << 0x5E
                                   << u"-- Type    -- Board Type = 12\r\n"
                                      u"-- STATUS -- Board Status Bits = 0x0\r\n"
                                      u"-- VERSION -- Firmware Version: 2.3\r\n"
                                      u"-- DIP SW -- Current Dip Switch = 0x2C\r\n"
                                      u"-- TICKLE -- Tickle count = 41\r\n"
                                      u"-- DIAG   -- Board Diagnostic Bits = 0x5E\r\n"_s;
    // Type and tickle count print as signed decimals, while the diagnostic bits, like the status
    // bits, print as unsigned hex: -2 shows as 0xFFFFFFFE.
    QTest::newRow("negative type, tickle and diagnostic bits")
        << -3 << 0x40 << 0x2C << 515 << -5 << -2
        << u"-- Type    -- Board Type = -3\r\n"
           u"-- STATUS -- Board Status Bits = 0x40\r\n"
           u"-- VERSION -- Firmware Version: 2.3\r\n"
           u"-- DIP SW -- Current Dip Switch = 0x2C\r\n"
           u"-- TICKLE -- Tickle count = -5\r\n"
           u"-- DIAG   -- Board Diagnostic Bits = 0xFFFFFFFE\r\n"_s;
}

void TestIdentitySteps::deviceInfoLines()
{
    QFETCH(int, boardType);
    QFETCH(int, statusBits);
    QFETCH(int, dipSwitch);
    QFETCH(int, firmware);
    QFETCH(int, tickle);
    QFETCH(int, diagnostic);
    QFETCH(QString, added);

    StepHarness harness;
    // The device information outputs are filled in parameter order status, DIP switch, firmware,
    // tickle, diagnostic, but the lines put the firmware before the DIP switch, so the step must
    // pick each output by position, not by line order.
    softboard::next(SOFTBOARD_WD_GetWDogType, Answer().value(0, boardType));
    softboard::next(SOFTBOARD_WD_GetDeviceInfo, Answer()
                                          .value(0, statusBits)
                                          .value(1, dipSwitch)
                                          .value(2, firmware)
                                          .value(3, tickle)
                                          .value(4, diagnostic));

    const StepOutcome outcome = harness.run(u"TestBoardInfo");

    // Two succeeding calls leave 0 as the last status.
    VERIFY_OUTCOME(outcome, added, 0);
    QCOMPARE(outcome.calls.size(), 2u);
    // The type call must reach the library before the device information call.
    verifyArrival(outcome.calls[0], SOFTBOARD_WD_GetWDogType);
    verifyArrival(outcome.calls[1], SOFTBOARD_WD_GetDeviceInfo);
}

void TestIdentitySteps::boardInfoResultCodes_data()
{
    QTest::addColumn<Answer>("typeAnswer");
    QTest::addColumn<Answer>("deviceInfoAnswer");
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("lastStatus");

    // A failing call still writes the board's values: they must not show.
    QTest::newRow("type fails, device info succeeds")
        << Answer().result(4) << Answer() << defaultDeviceLines << 0;
    // The succeeding type call shows the default board's type 5, and the failing device
    // information call adds no lines; its code 7 becomes the last status.
    QTest::newRow("type succeeds, device info fails")
        << Answer() << Answer().result(7) << u"-- Type    -- Board Type = 5\r\n"_s << 7;
    // The last status is the code of the later call, -7, not the 4 of the type call.
    QTest::newRow("both fail") << Answer().result(4) << Answer().result(-7) << QString() << -7;
    // With nothing written back, every output keeps its 0 preset, so all six lines print zeros and
    // the firmware reads 0.0.
    QTest::newRow("both succeed writing nothing")
        << Answer().nothingWritten() << Answer().nothingWritten()
        << u"-- Type    -- Board Type = 0\r\n"
           u"-- STATUS -- Board Status Bits = 0x0\r\n"
           u"-- VERSION -- Firmware Version: 0.0\r\n"
           u"-- DIP SW -- Current Dip Switch = 0x0\r\n"
           u"-- TICKLE -- Tickle count = 0\r\n"
           u"-- DIAG   -- Board Diagnostic Bits = 0x0\r\n"_s
        << 0;
}

void TestIdentitySteps::boardInfoResultCodes()
{
    QFETCH(Answer, typeAnswer);
    QFETCH(Answer, deviceInfoAnswer);
    QFETCH(QString, added);
    QFETCH(int, lastStatus);

    StepHarness harness;
    softboard::next(SOFTBOARD_WD_GetWDogType, typeAnswer);
    softboard::next(SOFTBOARD_WD_GetDeviceInfo, deviceInfoAnswer);

    const StepOutcome outcome = harness.run(u"TestBoardInfo");

    // The expected last status is the code of the last call; a failing type call followed by a
    // succeeding device call therefore ends at 0.
    VERIFY_OUTCOME(outcome, added, lastStatus);
    // The device information is asked whatever the type call returned.
    QCOMPARE(outcome.calls.size(), 2u);
    verifyArrival(outcome.calls[0], SOFTBOARD_WD_GetWDogType);
    verifyArrival(outcome.calls[1], SOFTBOARD_WD_GetDeviceInfo);
}

void TestIdentitySteps::temperatureAndTickle_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("lastStatus");

    // Output 0 holds whole degrees, output 1 a half-degree flag and output 2 the tickle count;
    // flag 0 prints the degrees with .0.
    QTest::newRow("25 degrees, flag 0") << Answer().value(0, 25).value(1, 0).value(2, 9)
                                        << u"-- TEMP -- Temp = 25.0C\r\n-- TICKLE -- Tickle count = 9\r\n"_s << 0;
    // Any nonzero flag, here and in the rows for 7, -1 and 2, adds half a degree, giving 25.5.
    QTest::newRow("25 degrees, flag 1") << Answer().value(0, 25).value(1, 1).value(2, 9)
                                        << u"-- TEMP -- Temp = 25.5C\r\n-- TICKLE -- Tickle count = 9\r\n"_s << 0;
    QTest::newRow("25 degrees, flag 7") << Answer().value(0, 25).value(1, 7).value(2, 9)
                                        << u"-- TEMP -- Temp = 25.5C\r\n-- TICKLE -- Tickle count = 9\r\n"_s << 0;
    QTest::newRow("25 degrees, flag -1") << Answer().value(0, 25).value(1, -1).value(2, 9)
                                         << u"-- TEMP -- Temp = 25.5C\r\n-- TICKLE -- Tickle count = 9\r\n"_s << 0;
    QTest::newRow("25 degrees, flag 2") << Answer().value(0, 25).value(1, 2).value(2, 9)
                                        << u"-- TEMP -- Temp = 25.5C\r\n-- TICKLE -- Tickle count = 9\r\n"_s << 0;
    // The half degree goes away from zero for a negative temperature: -3 with the flag prints
    // -3.5, not -2.5.
    QTest::newRow("-3 degrees, flag 1") << Answer().value(0, -3).value(1, 1).value(2, 9)
                                        << u"-- TEMP -- Temp = -3.5C\r\n-- TICKLE -- Tickle count = 9\r\n"_s << 0;
    // Outputs left at their 0 presets print as 0.0C and a tickle count of 0.
    QTest::newRow("nothing written") << Answer().nothingWritten()
                                     << u"-- TEMP -- Temp = 0.0C\r\n-- TICKLE -- Tickle count = 0\r\n"_s << 0;
    // A failing call prints neither line even though it wrote values, and its code becomes the
    // last status.
    QTest::newRow("failing call with values") << Answer().result(5).value(0, 25).value(1, 1).value(2, 9) << QString()
                                              << 5;
    QTest::newRow("failing call, code -1") << Answer().result(-1).nothingWritten() << QString() << -1;
}

void TestIdentitySteps::temperatureAndTickle()
{
    QFETCH(Answer, answer);
    QFETCH(QString, added);
    QFETCH(int, lastStatus);

    StepHarness harness;
    softboard::next(SOFTBOARD_WD_GetTempTickle, answer);

    const StepOutcome outcome = harness.run(u"TestTempTickle");

    VERIFY_OUTCOME(outcome, added, lastStatus);
    QCOMPARE(outcome.calls.size(), 1u);
    // The handle and the zero presets are checked on the one call the step makes.
    verifyArrival(outcome.calls[0], SOFTBOARD_WD_GetTempTickle);
}

// The three steps in sequence order on the board's own answers, twice: each
// pass shows the tickle count of its own calls, and the second pass hands
// the library fresh presets and empty buffers although the first one got
// values and text back.
void TestIdentitySteps::defaultBoardTwoPasses()
{
    // One harness serves both passes, so the board keeps its state across them, as shown by its
    // tickle count.
    StepHarness harness;
    const QString info = u"InfoMessage: Software board: simulated watchdog, no hardware attached\r\n"_s;

    for (int pass = 0; pass < 2; ++pass) {
        // Each pass reads the count twice, once in device information and once in the temperature
        // call, and each read is one higher: pass 0 expects 1 and 2, pass 1 expects 3 and 4.
        const int tickle = 1 + 2 * pass;
        const StepOutcome message = harness.run(u"GetTextMessages");
        const StepOutcome board = harness.run(u"TestBoardInfo");
        const StepOutcome temp = harness.run(u"TestTempTickle");

        // The three steps' added texts are joined in sequence order and compared as one block, so
        // a line out of order between steps also fails.
        QCOMPARE(message.added + board.added + temp.added,
                 info + u"-- Type    -- Board Type = 5\r\n"
                        u"-- STATUS -- Board Status Bits = 0x0\r\n"
                        u"-- VERSION -- Firmware Version: 2.3\r\n"
                        u"-- DIP SW -- Current Dip Switch = 0x3\r\n"
                        u"-- TICKLE -- Tickle count = "_s
                     + QString::number(tickle)
                     + u"\r\n"
                       u"-- DIAG   -- Board Diagnostic Bits = 0x0\r\n"
                       u"-- TEMP -- Temp = 25.5C\r\n"
                       u"-- TICKLE -- Tickle count = "_s
                     + QString::number(tickle + 1) + u"\r\n"_s);
        QCOMPARE(temp.lastStatus, 0);

        QCOMPARE(message.calls.size(), 1u);
        // In the second pass these checks show that the buffers and presets handed to the library
        // are fresh, not the values and text the first pass got back.
        verifyArrival(message.calls[0], SOFTBOARD_WD_GetErrorInfoMsg);
        QCOMPARE(board.calls.size(), 2u);
        verifyArrival(board.calls[0], SOFTBOARD_WD_GetWDogType);
        verifyArrival(board.calls[1], SOFTBOARD_WD_GetDeviceInfo);
        QCOMPARE(temp.calls.size(), 1u);
        verifyArrival(temp.calls[0], SOFTBOARD_WD_GetTempTickle);
        // QCOMPARE returns only from the helper it fails in, so this stops the loop after a
        // failing pass instead of running the second pass on top of it.
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestIdentitySteps)
#include "tst_identitysteps.moc"
