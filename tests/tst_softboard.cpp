// The software board, reached the way the program reaches it: through the
// binding's modHeader::WD_ functions, which load "Brenvik.dll" by its bare
// name (LD_LIBRARY_PATH points at the build's softboard folder). The control
// functions come from the same library, linked directly.
#include "binding/modheader.h"
#include "bindingcall.h"
#include "softboard/softboard_control.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if !defined(_WIN32)
#  include <dlfcn.h>
#  include <unistd.h>
#endif


using namespace modHeader;

namespace {

// The handle a default board writes from Open; later calls pass it as their first argument.
constexpr std::int32_t Handle = 1;
// What each by-reference integer and byte holds before a call, so that
// "nothing written" can be told from "zero written".
constexpr std::int32_t Preset = 0x5eed;
// Preset for message bytes. A byte still holding it after a call was not written.
constexpr char MessagePreset = 'p';
// Preset for user-code bytes, stored as unsigned bytes in the Io constructor.
constexpr char CodePreset = '\xee';

// The second message the default board reports from WD_GetErrorInfoMsg.
const QByteArray infoText = "Software board: simulated watchdog, no hardware attached";

// The outputs of one call, preset: each buffer all through, its margin
// included, so that a write past the part the library may use shows up.
struct Io : BindingOutputs {
    // Fills each output with its preset, margins included, so every check below can tell written
    // bytes from untouched ones.
    Io()
    {
        values.fill(Preset);
        for (MessageBuffer &message : messages)
            message.fill(MessagePreset);
        for (UserCode &code : codes)
            code.fill(static_cast<std::uint8_t>(CodePreset));
    }

    MessageBuffer &msg1() { return messages[0]; }
    MessageBuffer &msg2() { return messages[1]; }
    UserCode &newCode() { return codes[0]; }
    UserCode &reportedCode() { return codes[1]; }

    // Copies all SB_MaxValues integers, including the ones a function never uses, which is why
    // comparisons go through padded().
    QList<std::int32_t> valueList() const { return {values.begin(), values.end()}; }
};

// The part of a buffer that the library may use: 257 bytes of a message
// buffer, 8 of a user code.
QByteArray bytesOf(const MessageBuffer &buffer)
{
    // MessageTextBytes + 1 gives the 257 bytes that checks compare against messageWith().
    return QByteArray(buffer.data(), MessageTextBytes + 1);
}

QByteArray bytesOf(const UserCode &buffer)
{
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), UserCodeBytes);
}

// The margin behind that part.
QByteArray marginOf(const MessageBuffer &buffer)
{
    // The margin starts right after the usable part, so any byte here that is not the preset was
    // written past the end.
    return QByteArray(buffer.data() + MessageTextBytes + 1, OverrunMargin);
}

QByteArray marginOf(const UserCode &buffer)
{
    return QByteArray(reinterpret_cast<const char *>(buffer.data()) + UserCodeBytes, OverrunMargin);
}

// Reads a trace entry's buffer copy at the size the entry recorded.
QByteArray bytesOf(const unsigned char *bytes, std::int32_t size)
{
    return QByteArray(reinterpret_cast<const char *>(bytes), size);
}

// Puts `bytes` at the start of `buffer`.
template <typename Buffer>
void fill(Buffer &buffer, const QByteArray &bytes)
{
    // Copies only bytes.size() bytes. A literal such as "01234567" becomes 8 bytes with no
    // terminator, so the rest of the buffer keeps its preset.
    std::memcpy(buffer.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// `values` followed by presets up to SB_MaxValues: what a call that writes
// exactly `values` leaves behind.
QList<std::int32_t> padded(QList<std::int32_t> values)
{
    // padded({3}) gives 3 followed by SB_MaxValues - 1 presets.
    while (values.size() < SB_MaxValues)
        values << Preset;
    return values;
}

// A message buffer holding `text` and its zero, the rest as preset.
QByteArray messageWith(const QByteArray &text)
{
    // "No error" plus its zero is 9 bytes, followed by 248 preset bytes, for 257 in all.
    return (text + '\0').leftJustified(257, MessagePreset);
}

// Calls `function` through the binding with by-value `args` (the handle
// first) and the outputs in `io`.
std::int32_t invoke(SbFunction function, const QList<std::int32_t> &args, Io &io)
{
    // Unused argument slots stay 0, and arguments past SB_MaxArgs are dropped.
    std::array<std::int32_t, SB_MaxArgs> values{};
    std::copy_n(args.begin(), std::min<qsizetype>(args.size(), SB_MaxArgs), values.begin());
    std::int32_t result = 0;
    // The result comes back through the reference parameter, while the outputs land in io.
    callThroughBinding(function, values, io, result);
    return result;
}

// The result of a call and what it left in the by-reference integers.
struct Answer {
    std::int32_t result;
    QList<std::int32_t> values;
};

// A fresh Io for each call, so every output starts at its preset.
Answer call(SbFunction function, const QList<std::int32_t> &args)
{
    Io io;
    const std::int32_t result = invoke(function, args, io);
    return {result, io.valueList()};
}

std::int32_t openBoard()
{
    std::int32_t handle = 0;
    // The handle written is dropped; tests use the Handle constant, which the default board hands
    // out.
    return WD_Open(handle);
}

std::int32_t statusBits()
{
    // The first value of WD_GetDeviceInfo holds the status bits, for example 0x1 after arming and
    // 0x9 once the board is also disabled.
    return call(SB_GetDeviceInfo, {Handle}).values[0];
}

// Everything the board reports on an open board without changing anything,
// bar the tickle count that moves at every read. (The non-volatile settings
// cannot be read without storing a value.)
QList<std::int32_t> boardSettings()
{
    // Holds each read's result followed by its first `count` values, so a refused read or a
    // changed setting both show up as a difference.
    QList<std::int32_t> settings;
    const auto read = [&settings](SbFunction function, const QList<std::int32_t> &args, qsizetype count) {
        const Answer answer = call(function, args);
        settings << answer.result << answer.values.first(count);
    };
    read(SB_GetComPortNum, {Handle}, 1);
    read(SB_GetPowerOnDlyTimes, {Handle}, 2);
    read(SB_GetWdogTimes, {Handle}, 4);
    // The second argument 1 matches what the other tests pass to read the count.
    read(SB_GetResetCount, {Handle, 1}, 1);
    read(SB_GetBuzzer, {Handle}, 2);
    // Argument 0 only reads the module state; 1 and 2 would change it (see powerModuleToggles).
    read(SB_GetSetPowerModule, {Handle, 0}, 1);
    // Only the first value is kept, because the tickle count at index 3 moves on every read.
    read(SB_GetDeviceInfo, {Handle}, 1); // status bits
    return settings;
}

// The rest of the answer stays zero, and the all-zero row in scriptedValues shows that a zero
// field leaves the board's own answer in place.
SbAnswer valueAnswer(std::int32_t value)
{
    SbAnswer answer{};
    answer.valueMode[0] = SB_Value;
    answer.value[0] = value;
    return answer;
}

// A missing entry produces a warning and a zeroed entry, so the comparison that follows fails with
// a readable value.
SbCall traceEntry(std::int32_t index)
{
    SbCall entry{};
    if (softboard_trace_get(index, &entry) != 0)
        qWarning("no trace entry %d", index);
    return entry;
}

#if !defined(_WIN32)

// A null QByteArray unsets the variable, while an empty non-null one sets it to empty. The "empty"
// rows depend on that difference.
void setEnvironment(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// Collects what is written to stderr (file descriptor 2, so C stdio and
// anything else alike) while it exists or until text() is called.
class StderrCapture
{
public:
    // Flushes stdio first so earlier buffered text is not sent into the capture, then keeps a copy
    // of the real descriptor 2 and points 2 at the temporary file.
    StderrCapture() : m_file(std::tmpfile())
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(fileno(m_file), STDERR_FILENO);
    }
    // Restores before closing the file, so stderr never points at a closed descriptor.
    ~StderrCapture()
    {
        restore();
        std::fclose(m_file);
    }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Restores first so every pending write reaches the file, then rewinds and reads the file in
    // 4096-byte chunks. Later writes go to the real stderr.
    QByteArray text()
    {
        restore();
        std::rewind(m_file);
        QByteArray text;
        char chunk[4096];
        while (const std::size_t read = std::fread(chunk, 1, sizeof chunk, m_file))
            text.append(chunk, static_cast<qsizetype>(read));
        return text;
    }

private:
    // m_saved of -1 marks that stderr is already restored, so text() and the destructor can both
    // call this.
    void restore()
    {
        if (m_saved < 0)
            return;
        // Flushes while descriptor 2 still points at the file, so buffered text is captured and
        // not sent to the terminal.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    std::FILE *m_file;
    int m_saved = -1;
};

// The software board without WD_GetBuzzer, loaded by its path as a library
// instance of its own, with SOFTBOARD_SCENARIO=no-com-port set only while it
// loads. Never unloaded: the board it keeps lives as long as the process.
void *libraryWithoutGetBuzzer()
{
#  if defined(SOFTBOARD_WITHOUT_GETBUZZER_FILE)
    // A function-local static, so the library is opened once and shared by every test that asks
    // for it.
    static void *const library = [] {
        // The scenario is set only around dlopen. Tests can then show it was read at load and not
        // later.
        qputenv("SOFTBOARD_SCENARIO", "no-com-port");
        // RTLD_NOW resolves everything at load. RTLD_LOCAL keeps this instance's symbols from
        // being used for other lookups, so the linked library's board stays separate.
        void *loaded = dlopen(SOFTBOARD_WITHOUT_GETBUZZER_FILE, RTLD_NOW | RTLD_LOCAL);
        qunsetenv("SOFTBOARD_SCENARIO");
        if (!loaded)
            qWarning("%s", dlerror());
        return loaded;
    }();
    return library;
#  else
    return nullptr;
#  endif
}

#endif

} // namespace

class TestSoftboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The default board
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

    // Scripts
    void scriptedValues_data();
    void scriptedValues();
    void scriptsQueueInOrder();
    void boardLogicRunsUnderScripts();
    void scriptedBuffers_data();
    void scriptedBuffers();
    void overrunWritesBehindEveryBuffer_data();
    void overrunWritesBehindEveryBuffer();

    // Trace and callbacks
    void traceRecordsCallsAsTheyArrived_data();
    void traceRecordsCallsAsTheyArrived();
    void traceLookupsOutOfRange();
    void noTraceBeforeTheFirstReset();
    void callbackRunsInsideTheCall();
    void resetInsideCallback();
    void resetRestoresEverything();

    // Environment and exports
    void scenarios_data();
    void scenarios();
    void traceLines_data();
    void traceLines();
    void exportsOfLibraryWithoutGetBuzzer();
    void scenarioReadWhenLibraryLoads();
};

void TestSoftboard::init()
{
    // Each test starts with a closed default board, an empty trace and no scripts or callbacks.
    softboard_reset();
}

void TestSoftboard::cleanup()
{
    // Unset before the reset, because the reset reads SOFTBOARD_SCENARIO and the next test must
    // get the default board.
    qunsetenv("SOFTBOARD_SCENARIO");
    qunsetenv("SOFTBOARD_TRACE");
    softboard_reset();
}

void TestSoftboard::answersOfOpenBoard_data()
{
    QTest::addColumn<SbFunction>("function");
    QTest::addColumn<QList<std::int32_t>>("args");
    // Each list holds only the values the function writes; padded() adds the presets after them.
    QTest::addColumn<QList<std::int32_t>>("values"); // presets follow

    // No arguments, because the version read takes no handle.
    QTest::newRow("dll version") << SB_GetDllVersion << QList<std::int32_t>{} << QList{0x02030107};
    QTest::newRow("com port") << SB_GetComPortNum << QList{Handle} << QList{3};
    QTest::newRow("board type") << SB_GetWDogType << QList{Handle} << QList{5};
    QTest::newRow("device info") << SB_GetDeviceInfo << QList{Handle} << QList{0, 0x3, 0x0203, 1, 0};
    QTest::newRow("temperature") << SB_GetTempTickle << QList{Handle} << QList{25, 1, 1};
    QTest::newRow("power-on delays") << SB_GetPowerOnDlyTimes << QList{Handle} << QList{0, 0};
    QTest::newRow("watchdog times") << SB_GetWdogTimes << QList{Handle} << QList{0, 0, 0, 120};
    QTest::newRow("reset count") << SB_GetResetCount << QList{Handle, 1} << QList{2};
    QTest::newRow("temp offset") << SB_GetSetNvTempOffset << QList{Handle, 1, -4} << QList{-4};
    QTest::newRow("relay pulse") << SB_GetSetNvRelayPulse << QList{Handle, 1, 25} << QList{25};
    QTest::newRow("buzzer") << SB_GetBuzzer << QList{Handle} << QList{0, 0};
    QTest::newRow("power module read") << SB_GetSetPowerModule << QList{Handle, 0} << QList{1};
    QTest::newRow("power-on delays accepted") << SB_SetPowerOnDlyTimes << QList{Handle, 600, 0, 1} << QList{0};
    // Without arming, the first value is not the requested 10 (compare the "armed" row of
    // armingAndEnableGovernRequests).
    QTest::newRow("pc reset rejected: not armed")
        << SB_EnableDisablePcReset << QList{Handle, 1, 10} << QList{0x10000};
}

void TestSoftboard::answersOfOpenBoard()
{
    QFETCH(SbFunction, function);
    QFETCH(QList<std::int32_t>, args);
    QFETCH(QList<std::int32_t>, values);
    QCOMPARE(openBoard(), SB_ResultOk);

    Io io;
    // Any function here must succeed on an open board and write exactly the listed values.
    QCOMPARE(invoke(function, args, io), SB_ResultOk);
    QCOMPARE(io.valueList(), padded(values));
}

void TestSoftboard::setThenGet_data()
{
    QTest::addColumn<SbFunction>("setter");
    QTest::addColumn<QList<std::int32_t>>("setArgs");
    // An empty list means the set call writes no value.
    QTest::addColumn<QList<std::int32_t>>("setValues"); // what the set call itself reports
    QTest::addColumn<SbFunction>("getter");
    QTest::addColumn<QList<std::int32_t>>("getArgs");
    QTest::addColumn<QList<std::int32_t>>("getValues");

    const QList<std::int32_t> none;
    QTest::newRow("power-on delays") << SB_SetPowerOnDlyTimes << QList{Handle, 45, 30, 0} << QList{0}
                                     << SB_GetPowerOnDlyTimes << QList{Handle} << QList{45, 30};
    // With the arming flag, 600,0,1 reads back as 600,0,600,120: the third value repeats the
    // first.
    QTest::newRow("watchdog times, arming") << SB_SetWdogTimes << QList{Handle, 600, 0, 1} << none << SB_GetWdogTimes
                                            << QList{Handle} << QList{600, 0, 600, 120};
    // Without the flag the times are still stored: 30,90,0 reads back 30,90,30,120.
    QTest::newRow("watchdog times, nv") << SB_SetWdogTimes << QList{Handle, 30, 90, 0} << none << SB_GetWdogTimes
                                        << QList{Handle} << QList{30, 90, 30, 120};
    QTest::newRow("buzzer") << SB_SetBuzzer << QList{Handle, 15, 250, 3} << none << SB_GetBuzzer
                            << QList{Handle} << QList{15, 250};
    // Argument 2 reports the state before the call (1) and switches the module off, so the read
    // with 0 gives 0.
    QTest::newRow("power module off") << SB_GetSetPowerModule << QList{Handle, 2} << QList{1}
                                      << SB_GetSetPowerModule << QList{Handle, 0} << QList{0};
}

void TestSoftboard::setThenGet()
{
    QFETCH(SbFunction, setter);
    QFETCH(QList<std::int32_t>, setArgs);
    QFETCH(QList<std::int32_t>, setValues);
    QFETCH(SbFunction, getter);
    QFETCH(QList<std::int32_t>, getArgs);
    QFETCH(QList<std::int32_t>, getValues);
    QCOMPARE(openBoard(), SB_ResultOk);

    // Compares both the set call's own writes and what the getter reports afterwards.
    const Answer set = call(setter, setArgs);
    QCOMPARE(set.result, SB_ResultOk);
    QCOMPARE(set.values, padded(setValues));
    const Answer got = call(getter, getArgs);
    QCOMPARE(got.result, SB_ResultOk);
    QCOMPARE(got.values, padded(getValues));
}

void TestSoftboard::armingAndEnableGovernRequests_data()
{
    // Flattened triples: each group of three numbers is one WD_SetWdogTimes call.
    QTest::addColumn<QList<std::int32_t>>("wdogTimes"); // SetWdogTimes calls, three arguments each
    QTest::addColumn<QList<std::int32_t>>("enableDisable"); // EnableDisable calls
    QTest::addColumn<std::int32_t>("status");
    QTest::addColumn<std::int32_t>("resetAnswer"); // to a reset in 10 seconds
    QTest::addColumn<std::int32_t>("powerOnDelayAnswer");

    const QList<std::int32_t> none;
    QTest::newRow("fresh board") << none << none << 0x0 << 0x10000 << 0;
    // Arming needs a nonzero time with the flag. Then status is 0x1, the reset request is answered
    // 10, and power-on delays are refused with 1.
    QTest::newRow("armed") << QList{600, 0, 1} << none << 0x1 << 10 << 1;
    // Disabling adds bit 3 (0x8), giving 0x9, and the reset request goes back to 0x10000.
    QTest::newRow("armed, disabled") << QList{600, 0, 1} << QList{1} << 0x9 << 0x10000 << 1;
    QTest::newRow("armed, disabled, enabled") << QList{600, 0, 1} << QList{1, 2} << 0x1 << 10 << 1;
    QTest::newRow("disabled, not armed") << none << QList{1} << 0x8 << 0x10000 << 0;
    // A time without the flag, or the flag with time 0, leaves the board unarmed.
    QTest::newRow("time set without arming") << QList{300, 0, 0} << none << 0x0 << 0x10000 << 0;
    QTest::newRow("arming flag without time") << QList{0, 0, 1} << none << 0x0 << 0x10000 << 0;
    // Time 0 with the flag disarms a board that was armed.
    QTest::newRow("armed, then time zero stops it") << QList{600, 0, 1, 0, 0, 1} << none << 0x0 << 0x10000 << 0;
    // A new nonzero time without the flag keeps the board armed.
    QTest::newRow("armed, then new time without flag")
        << QList{600, 0, 1, 300, 0, 0} << none << 0x1 << 10 << 1;
}

void TestSoftboard::armingAndEnableGovernRequests()
{
    QFETCH(QList<std::int32_t>, wdogTimes);
    QFETCH(QList<std::int32_t>, enableDisable);
    QFETCH(std::int32_t, status);
    QFETCH(std::int32_t, resetAnswer);
    QFETCH(std::int32_t, powerOnDelayAnswer);
    QCOMPARE(openBoard(), SB_ResultOk);
    // Steps in triples, and the i + 2 bound drops an incomplete tail.
    for (qsizetype i = 0; i + 2 < wdogTimes.size(); i += 3)
        QCOMPARE(WD_SetWdogTimes(Handle, wdogTimes[i], wdogTimes[i + 1], wdogTimes[i + 2]), SB_ResultOk);
    for (const std::int32_t value : enableDisable)
        QCOMPARE(WD_EnableDisable(Handle, static_cast<std::int16_t>(value)), SB_ResultOk);

    // Bit 3 tells disabled; bit 20 is never the board's own.
    QCOMPARE(statusBits(), status);
    QCOMPARE(call(SB_EnableDisablePcReset, {Handle, 1, 10}).values[0], resetAnswer);

    const Answer delays = call(SB_SetPowerOnDlyTimes, {Handle, 45, 30, 0});
    QCOMPARE(delays.result, SB_ResultOk);
    QCOMPARE(delays.values[0], powerOnDelayAnswer);
    // Delays are stored only when the set call answers 0. Otherwise they stay at the default 0, 0.
    const QList<std::int32_t> stored = powerOnDelayAnswer == 0 ? QList{45, 30} : QList{0, 0};
    QCOMPARE(call(SB_GetPowerOnDlyTimes, {Handle}).values, padded(stored));
}

void TestSoftboard::powerModuleToggles()
{
    QCOMPARE(openBoard(), SB_ResultOk);
    // Each answer is the state before the call.
    QCOMPARE(call(SB_GetSetPowerModule, {Handle, 2}).values[0], 1);
    QCOMPARE(call(SB_GetSetPowerModule, {Handle, 2}).values[0], 0);
    QCOMPARE(call(SB_GetSetPowerModule, {Handle, 0}).values[0], 0);
    QCOMPARE(call(SB_GetSetPowerModule, {Handle, 1}).values[0], 0);
    QCOMPARE(call(SB_GetSetPowerModule, {Handle, 1}).values[0], 1);
    QCOMPARE(call(SB_GetSetPowerModule, {Handle, 0}).values[0], 1);
}

void TestSoftboard::userCodeStoredAndReported()
{
    QCOMPARE(openBoard(), SB_ResultOk);

    // NewCode is stored and reported back; nothing is written past either code.
    Io write;
    // NewCode is the first code buffer; the board reports the stored code in the second.
    fill(write.newCode(), "01234567");
    QCOMPARE(invoke(SB_GetSetNvUserCode, {Handle, 1}, write), SB_ResultOk);
    QCOMPARE(bytesOf(write.reportedCode()), QByteArray("01234567"));
    QCOMPARE(bytesOf(write.newCode()), QByteArray("01234567"));
    // Checks the margin behind the reported code for bytes written past its 8 bytes.
    QCOMPARE(marginOf(write.reportedCode()), QByteArray(OverrunMargin, CodePreset));

    Io zeros;
    zeros.newCode().fill(0);
    // A second call with eight zero bytes replaces the stored code, and the report shows the new
    // code, not the earlier one.
    QCOMPARE(invoke(SB_GetSetNvUserCode, {Handle, 1}, zeros), SB_ResultOk);
    QCOMPARE(bytesOf(zeros.reportedCode()), QByteArray(8, '\0'));
}

void TestSoftboard::tickleCountMoves()
{
    QCOMPARE(openBoard(), SB_ResultOk);
    // The device info's fourth value and the tickle read's third value share one counter, and each
    // of these reads increments it.
    const std::int32_t first = call(SB_GetDeviceInfo, {Handle}).values[3];
    QCOMPARE(call(SB_GetTempTickle, {Handle}).values[2], first + 1);
    // Reads that do not report the count leave it alone: the next read is first + 2, not first +
    // 3.
    QCOMPARE(call(SB_GetWdogTimes, {Handle}).result, SB_ResultOk); // reports no tickle count
    QCOMPARE(call(SB_GetDeviceInfo, {Handle}).values[3], first + 2);
    // A call refused for a wrong handle does not move the counter either.
    QCOMPARE(call(SB_GetTempTickle, {Handle + 1}).result, SB_ResultNotOpen);
    QCOMPARE(call(SB_GetTempTickle, {Handle}).values[2], first + 3);
}

void TestSoftboard::openAndClose()
{
    // These three work on a closed board.
    QCOMPARE(call(SB_GetDllVersion, {}).result, SB_ResultOk);
    Io messages;
    QCOMPARE(WD_GetErrorInfoMsg(messages.msg1(), messages.msg2()), SB_ResultOk);
    QCOMPARE(bytesOf(messages.msg1()), messageWith("No error"));
    QCOMPARE(bytesOf(messages.msg2()), messageWith(infoText));

    const Answer opened = call(SB_Open, {});
    QCOMPARE(opened.result, SB_ResultOk);
    // Open writes the handle as its only value.
    QCOMPARE(opened.values, padded({Handle}));
    QCOMPARE(call(SB_GetComPortNum, {Handle}).result, SB_ResultOk);

    QCOMPARE(WD_Close(Handle), SB_ResultOk);
    QCOMPARE(call(SB_GetComPortNum, {Handle}).result, SB_ResultNotOpen);
    // Closing a board that is already closed is refused.
    QCOMPARE(WD_Close(Handle), SB_ResultNotOpen);

    // Opening again keeps what the board held.
    QCOMPARE(openBoard(), SB_ResultOk);
    // Arming while open, then closing and reopening: status 0x1 shows the state survived the
    // close.
    QCOMPARE(WD_SetWdogTimes(Handle, 600, 0, 1), SB_ResultOk);
    QCOMPARE(WD_Close(Handle), SB_ResultOk);
    QCOMPARE(openBoard(), SB_ResultOk);
    QCOMPARE(statusBits(), 0x1);
}

void TestSoftboard::refusedCallsWriteAndChangeNothing_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<SbFunction>("function");
    // Arguments are chosen so that a call the board took would change a setting, for example
    // 77,88,1 would arm it.
    QTest::addColumn<QList<std::int32_t>>("args"); // those that would change the board if it took them

    struct Row {
        const char *name;
        SbFunction function;
        QList<std::int32_t> args; // without the handle
    };
    const Row rows[] = {
        {"WD_GetComPortNum", SB_GetComPortNum, {}},
        {"WD_Close", SB_Close, {}},
        {"WD_GetWDogType", SB_GetWDogType, {}},
        {"WD_GetDeviceInfo", SB_GetDeviceInfo, {}},
        {"WD_GetTempTickle", SB_GetTempTickle, {}},
        {"WD_SetPowerOnDlyTimes", SB_SetPowerOnDlyTimes, {45, 30, 0}},
        {"WD_GetPowerOnDlyTimes", SB_GetPowerOnDlyTimes, {}},
        {"WD_SetWdogTimes", SB_SetWdogTimes, {77, 88, 1}},
        {"WD_SetBuzzer", SB_SetBuzzer, {15, 250, 3}},
        {"WD_GetWdogTimes", SB_GetWdogTimes, {}},
        {"WD_GetResetCount", SB_GetResetCount, {0}},
        {"WD_GetSetNvTempOffset", SB_GetSetNvTempOffset, {1, 11}},
        {"WD_GetSetNvRelayPulse", SB_GetSetNvRelayPulse, {1, 25}},
        {"WD_GetSetNvUserCode", SB_GetSetNvUserCode, {1}},
        {"WD_EnableDisable", SB_EnableDisable, {1}},
        {"WD_GetBuzzer", SB_GetBuzzer, {}},
        {"WD_EnableDisablePcReset", SB_EnableDisablePcReset, {1, 10}},
        {"WD_GetSetPowerModule", SB_GetSetPowerModule, {2}},
    };
    // First case: the right handle on a closed board.
    for (const Row &row : rows)
        QTest::addRow("%s, board closed", row.name) << false << row.function << QList{Handle} + row.args;
    // Second case: an open board with handles 0 and 2, neither of which is the Handle that Open
    // gave.
    for (const std::int32_t handle : {0, 2}) {
        for (const Row &row : rows)
            QTest::addRow("%s, handle %d", row.name, handle) << true << row.function << QList{handle} + row.args;
    }
}

void TestSoftboard::refusedCallsWriteAndChangeNothing()
{
    QFETCH(bool, open);
    QFETCH(SbFunction, function);
    QFETCH(QList<std::int32_t>, args);

    QCOMPARE(openBoard(), SB_ResultOk);
    // Taken while open, because boardSettings needs an open board to read anything.
    const QList<std::int32_t> before = boardSettings();
    if (!open)
        QCOMPARE(WD_Close(Handle), SB_ResultOk);

    Io io;
    QCOMPARE(invoke(function, args, io), SB_ResultNotOpen);
    // A refused call writes no value.
    QCOMPARE(io.valueList(), padded({}));
    // A refused call leaves the code buffer untouched.
    QCOMPARE(bytesOf(io.reportedCode()), QByteArray(8, CodePreset));

    if (!open)
        QCOMPARE(openBoard(), SB_ResultOk);
    QCOMPARE(boardSettings(), before);
}

void TestSoftboard::programSequenceTwice()
{
    struct Step {
        SbFunction function;
        QList<std::int32_t> args;
        QList<std::int32_t> values;    // expected
        QByteArray newCode;            // set before the call
        QByteArray reportedCode;       // expected, when not empty
    };
    const QByteArray zeros(8, '\0');
    // Each step must answer 0 and write exactly its values. The two device-info reads show the
    // tickle count moving from 1 to 2, and the status going from 0x9 to 0x1 as the board is
    // disabled and re-enabled.
    const QList<Step> firstRun = {
        {SB_GetDllVersion, {}, {0x02030107}, {}, {}},
        {SB_Open, {}, {Handle}, {}, {}},
        {SB_GetComPortNum, {Handle}, {3}, {}, {}},
        {SB_SetPowerOnDlyTimes, {Handle, 600, 0, 1}, {0}, {}, {}},
        {SB_GetPowerOnDlyTimes, {Handle}, {600, 0}, {}, {}},
        {SB_SetWdogTimes, {Handle, 600, 0, 1}, {}, {}, {}},
        {SB_GetWdogTimes, {Handle}, {600, 0, 600, 120}, {}, {}},
        {SB_GetResetCount, {Handle, 1}, {2}, {}, {}},
        {SB_GetSetNvTempOffset, {Handle, 1, 11}, {11}, {}, {}},
        {SB_GetSetNvTempOffset, {Handle, 1, 0}, {0}, {}, {}},
        {SB_EnableDisable, {Handle, 1}, {}, {}, {}},
        {SB_GetDeviceInfo, {Handle}, {0x9, 0x3, 0x0203, 1, 0}, {}, {}},
        {SB_EnableDisable, {Handle, 2}, {}, {}, {}},
        {SB_GetDeviceInfo, {Handle}, {0x1, 0x3, 0x0203, 2, 0}, {}, {}},
        {SB_GetSetNvRelayPulse, {Handle, 1, 25}, {25}, {}, {}},
        {SB_GetSetNvRelayPulse, {Handle, 1, 0}, {0}, {}, {}},
        {SB_SetBuzzer, {Handle, 15, 250, 3}, {}, {}, {}},
        {SB_GetBuzzer, {Handle}, {15, 250}, {}, {}},
        {SB_SetBuzzer, {Handle, 0, 0, 3}, {}, {}, {}},
        {SB_GetBuzzer, {Handle}, {0, 0}, {}, {}},
        {SB_GetSetNvUserCode, {Handle, 1}, {}, "01234567", "01234567"},
        {SB_GetSetNvUserCode, {Handle, 1}, {}, zeros, zeros},
        {SB_EnableDisablePcReset, {Handle, 1, 10}, {10}, {}, {}},
        {SB_GetSetPowerModule, {Handle, 2}, {1}, {}, {}},
        {SB_GetSetPowerModule, {Handle, 1}, {0}, {}, {}},
        {SB_Close, {Handle}, {}, {}, {}},
    };
    const QList<Step> secondRun = {
        {SB_Open, {}, {Handle}, {}, {}},
        {SB_SetPowerOnDlyTimes, {Handle, 600, 0, 1}, {1}, {}, {}}, // refused: armed since the first run
        {SB_GetPowerOnDlyTimes, {Handle}, {600, 0}, {}, {}},
    };

    for (const QList<Step> &run : {firstRun, secondRun}) {
        for (const Step &step : run) {
            Io io;
            // The 8 zero bytes are not empty, so a zero NewCode is still copied in.
            if (!step.newCode.isEmpty())
                fill(io.newCode(), step.newCode);
            const std::int32_t result = invoke(step.function, step.args, io);
            const QByteArray name = softboard_function_name(step.function);
            // Compares "name -> result" strings so that a failure names the step it happened at.
            QCOMPARE(name + " -> " + QByteArray::number(result), name + " -> 0");
            QCOMPARE(io.valueList(), padded(step.values));
            if (!step.reportedCode.isEmpty())
                QCOMPARE(bytesOf(io.reportedCode()), step.reportedCode);
        }
    }
}

void TestSoftboard::scriptedValues_data()
{
    QTest::addColumn<bool>("open");
    // Nonzero overrideResult makes the scripted result replace the board's; with 0 the scripted
    // result is ignored.
    QTest::addColumn<std::int32_t>("overrideResult");
    QTest::addColumn<std::int32_t>("scriptedResult");
    QTest::addColumn<QList<std::int32_t>>("modes");
    QTest::addColumn<QList<std::int32_t>>("scriptedValues");
    QTest::addColumn<std::int32_t>("result");
    QTest::addColumn<QList<std::int32_t>>("values"); // of WD_GetWdogTimes

    const QList<std::int32_t> none;
    QTest::newRow("zero answer: the board's own") << true << 0 << 0 << none << none << 0 << QList{0, 0, 0, 120};
    QTest::newRow("result only") << true << 1 << 7 << none << none << 7 << QList{0, 0, 0, 120};
    // On a closed board, the override turns the refused result into 0, but nothing is written, so
    // only presets follow.
    QTest::newRow("result zero replaces a failure")
        << false << 1 << 0 << none << none << 0 << QList<std::int32_t>{};
    // A result of 7 without the override flag has no effect.
    QTest::newRow("result set, not overridden") << true << 0 << 7 << none << none << 0 << QList{0, 0, 0, 120};
    using Modes = QList<std::int32_t>;
    QTest::newRow("one value") << true << 0 << 0 << Modes{SB_Value} << QList{77} << 0 << QList{77, 0, 0, 120};
    // Modes are per value slot: SB_Board keeps the board's value and SB_Value uses the scripted
    // one.
    QTest::newRow("last value") << true << 0 << 0 << Modes{SB_Board, SB_Board, SB_Board, SB_Value}
                                << QList{0, 0, 0, -5} << 0 << QList{0, 0, 0, -5};
    // SB_Untouched leaves a slot at its preset, even for a value the board would have written.
    QTest::newRow("untouched keeps presets") << true << 0 << 0
                                             << Modes{SB_Untouched, SB_Untouched, SB_Board, SB_Untouched} << none
                                             << 0 << QList{Preset, Preset, 0, Preset};
    // A scripted value is written even when the board refuses the call, while the refusal stays
    // the result.
    QTest::newRow("value though the board refuses")
        << false << 0 << 0 << Modes{SB_Value} << QList{5} << std::int32_t(SB_ResultNotOpen) << QList{5};
    QTest::newRow("everything scripted") << true << 1 << -1 << Modes{SB_Value, SB_Value, SB_Value, SB_Value}
                                         << QList{1, 2, 3, 4} << -1 << QList{1, 2, 3, 4};
}

void TestSoftboard::scriptedValues()
{
    QFETCH(bool, open);
    QFETCH(std::int32_t, overrideResult);
    QFETCH(std::int32_t, scriptedResult);
    QFETCH(QList<std::int32_t>, modes);
    QFETCH(QList<std::int32_t>, scriptedValues);
    QFETCH(std::int32_t, result);
    QFETCH(QList<std::int32_t>, values);
    if (open)
        QCOMPARE(openBoard(), SB_ResultOk);

    SbAnswer answer{};
    answer.overrideResult = overrideResult;
    answer.result = scriptedResult;
    // Only the listed slots are set; the rest stay zero from the brace initialisation.
    for (qsizetype i = 0; i < modes.size(); ++i)
        answer.valueMode[i] = static_cast<SbOutputMode>(modes[i]);
    for (qsizetype i = 0; i < scriptedValues.size(); ++i)
        answer.value[i] = scriptedValues[i];
    // Queued for the next WD_GetWdogTimes call only.
    softboard_script_next(SB_GetWdogTimes, &answer);

    const Answer scripted = call(SB_GetWdogTimes, {Handle});
    QCOMPARE(scripted.result, result);
    QCOMPARE(scripted.values, padded(values));
    // Used up by that one call.
    QCOMPARE(call(SB_GetWdogTimes, {Handle}).result, open ? SB_ResultOk : SB_ResultNotOpen);
}

void TestSoftboard::scriptsQueueInOrder()
{
    QCOMPARE(openBoard(), SB_ResultOk);
    // Each answer writes its number as the first value, so the port read shows which script
    // answered.
    const SbAnswer first = valueAnswer(10), second = valueAnswer(11), every = valueAnswer(20),
                   replaced = valueAnswer(21), other = valueAnswer(30);
    // The every-script is registered before the next-scripts, but queued next-scripts still answer
    // first, in the order they were added.
    softboard_script_every(SB_GetComPortNum, &every);
    softboard_script_next(SB_GetComPortNum, &first);
    softboard_script_next(SB_GetComPortNum, &second);
    softboard_script_next(SB_GetWDogType, &other);

    const auto port = [] { return call(SB_GetComPortNum, {Handle}).values[0]; };
    QCOMPARE(call(SB_GetWDogType, {Handle}).values[0], 30); // each function has its own queue
    QCOMPARE(port(), 10);
    QCOMPARE(port(), 11);
    // With the queue used up, the every-script answers each call.
    QCOMPARE(port(), 20);
    QCOMPARE(port(), 20);
    // A second every-script replaces the first.
    softboard_script_every(SB_GetComPortNum, &replaced);
    QCOMPARE(port(), 21);
    // A null answer removes the every-script, and the port reads the board's own 3 again.
    softboard_script_every(SB_GetComPortNum, nullptr);
    QCOMPARE(port(), 3);
    // The WDogType next-script was used once, so the board's 5 is back.
    QCOMPARE(call(SB_GetWDogType, {Handle}).values[0], 5);

    // Out-of-range functions and a null answer are ignored.
    softboard_script_next(SB_FunctionCount, &first);
    softboard_script_every(SB_FunctionCount, &first);
    softboard_on_call(SB_FunctionCount, [](void *) {}, nullptr);
    softboard_script_next(SB_GetComPortNum, nullptr);
    // The null next-script added nothing, so the port still reads 3.
    QCOMPARE(port(), 3);
}

void TestSoftboard::boardLogicRunsUnderScripts()
{
    QCOMPARE(openBoard(), SB_ResultOk);
    SbAnswer failing{};
    failing.overrideResult = 1;
    failing.result = 9;
    // Overrides the result only; the board still does its work.
    softboard_script_next(SB_SetWdogTimes, &failing);
    QCOMPARE(WD_SetWdogTimes(Handle, 600, 0, 1), 9);
    // The failing result of 9 hid a stored time: the board is armed all the same.
    QCOMPARE(call(SB_GetWdogTimes, {Handle}).values, padded({600, 0, 600, 120}));

    // The board refuses (armed); the script makes it look accepted, but
    // nothing is stored.
    const SbAnswer accepted = valueAnswer(0);
    softboard_script_next(SB_SetPowerOnDlyTimes, &accepted);
    // The scripted 0 replaces the board's refusal of 1, but the board still stored nothing.
    QCOMPARE(call(SB_SetPowerOnDlyTimes, {Handle, 45, 30, 0}).values[0], 0);
    QCOMPARE(call(SB_GetPowerOnDlyTimes, {Handle}).values, padded({0, 0}));
}

void TestSoftboard::scriptedBuffers_data()
{
    QTest::addColumn<SbFunction>("function");
    // 0 for the call's first buffer and 1 for its second.
    QTest::addColumn<std::int32_t>("buffer");
    QTest::addColumn<std::int32_t>("mode");
    // Bytes to copy from bufferBytes: cut to the buffer's usable size, and 0 or negative writes
    // nothing.
    QTest::addColumn<std::int32_t>("length");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected"); // the whole buffer after the call
    QTest::addColumn<QByteArray>("other");    // the call's other buffer after the call

    const QByteArray message(257, MessagePreset);
    const QByteArray info = messageWith(infoText);
    const QByteArray error = messageWith("No error");
    const QByteArray code(8, CodePreset);
    const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // SB_Board ignores the scripted bytes and length and keeps the board's text.
    QTest::newRow("message: board's text") << SB_GetErrorInfoMsg << 1 << int(SB_Board) << 3 << QByteArray("xy")
                                           << info << error;
    // 256 'A' bytes and no zero: the 257th byte keeps its preset.
    QTest::newRow("message: 256 bytes without a zero") << SB_GetErrorInfoMsg << 1 << int(SB_Value) << 256
                                                       << QByteArray(256, 'A') << QByteArray(256, 'A') + MessagePreset
                                                       << error;
    QTest::newRow("message: all 257 bytes") << SB_GetErrorInfoMsg << 1 << int(SB_Value) << 257
                                            << QByteArray(257, 'B') << QByteArray(257, 'B') << error;
    QTest::newRow("message: length cut to 257") << SB_GetErrorInfoMsg << 1 << int(SB_Value) << 100000
                                                << QByteArray(257, 'C') << QByteArray(257, 'C') << error;
    QTest::newRow("message: short text, rest as preset")
        << SB_GetErrorInfoMsg << 1 << int(SB_Value) << 3 << QByteArray("hi\0", 3) << messageWith("hi") << error;
    // A length of 0 with SB_Value writes nothing, so the whole buffer stays preset.
    QTest::newRow("message: length 0") << SB_GetErrorInfoMsg << 1 << int(SB_Value) << 0 << QByteArray("hi")
                                       << message << error;
    QTest::newRow("message: negative length") << SB_GetErrorInfoMsg << 1 << int(SB_Value) << -1 << QByteArray("hi")
                                              << message << error;
    QTest::newRow("message: untouched") << SB_GetErrorInfoMsg << 1 << int(SB_Untouched) << 0 << QByteArray()
                                        << message << error;
    // Scripting buffer 0 leaves buffer 1 with the board's own text.
    QTest::newRow("message 1 scripted, 2 the board's")
        << SB_GetErrorInfoMsg << 0 << int(SB_Value) << 4 << QByteArray("bad\0", 4) << messageWith("bad") << info;

    // NewCode holds "01234567", which the board stores and reports.
    const QByteArray stored = "01234567";
    QTest::newRow("user code: board's code") << SB_GetSetNvUserCode << 1 << int(SB_Board) << 0 << QByteArray()
                                             << stored << stored;
    QTest::newRow("user code: 8 bytes") << SB_GetSetNvUserCode << 1 << int(SB_Value) << 8 << alphabet
                                        << alphabet.left(8) << stored;
    QTest::newRow("user code: length cut to 8") << SB_GetSetNvUserCode << 1 << int(SB_Value) << 257 << alphabet
                                                << alphabet.left(8) << stored;
    QTest::newRow("user code: 3 bytes, rest as preset")
        << SB_GetSetNvUserCode << 1 << int(SB_Value) << 3 << alphabet << alphabet.left(3) + code.left(5) << stored;
    QTest::newRow("user code: untouched") << SB_GetSetNvUserCode << 1 << int(SB_Untouched) << 0 << QByteArray()
                                          << code << stored;
    // NewCode is overwritten after the board has read it, so the report in buffer 1 still shows
    // the stored "01234567".
    QTest::newRow("user code: NewCode written after the board read it")
        << SB_GetSetNvUserCode << 0 << int(SB_Value) << 8 << QByteArray("87654321") << QByteArray("87654321")
        << stored;
}

void TestSoftboard::scriptedBuffers()
{
    QFETCH(SbFunction, function);
    QFETCH(std::int32_t, buffer);
    QFETCH(std::int32_t, mode);
    QFETCH(std::int32_t, length);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, other);
    QCOMPARE(openBoard(), SB_ResultOk);

    SbAnswer answer{};
    answer.bufferMode[buffer] = static_cast<SbOutputMode>(mode);
    answer.bufferLength[buffer] = length;
    // Copies at most SB_BufferBytes bytes, so long test data cannot overflow the answer.
    std::memcpy(answer.bufferBytes[buffer], bytes.constData(), std::min<qsizetype>(bytes.size(), SB_BufferBytes));
    softboard_script_next(function, &answer);

    Io io;
    fill(io.newCode(), "01234567");
    // Both functions get the same arguments; the 1 is the argument that makes the user-code call
    // store NewCode.
    QCOMPARE(invoke(function, {Handle, 1}, io), SB_ResultOk);
    const bool message = function == SB_GetErrorInfoMsg;
    const QByteArray first = message ? bytesOf(io.msg1()) : bytesOf(io.newCode());
    const QByteArray second = message ? bytesOf(io.msg2()) : bytesOf(io.reportedCode());
    // expected is for the scripted buffer and other is for its partner, whichever index was
    // scripted.
    QCOMPARE(buffer == 0 ? first : second, expected);
    QCOMPARE(buffer == 0 ? second : first, other);
    // Nothing behind either buffer.
    for (const QByteArray &margin : message ? QList{marginOf(io.msg1()), marginOf(io.msg2())}
                                            : QList{marginOf(io.newCode()), marginOf(io.reportedCode())})
        QCOMPARE(margin, QByteArray(OverrunMargin, message ? MessagePreset : CodePreset));
}

void TestSoftboard::overrunWritesBehindEveryBuffer_data()
{
    QTest::addColumn<SbFunction>("function");
    QTest::addColumn<std::int32_t>("overrun");
    QTest::addColumn<std::int32_t>("written"); // bytes written behind each buffer

    // Each row runs for both functions that fill buffers.
    for (const SbFunction function : {SB_GetErrorInfoMsg, SB_GetSetNvUserCode}) {
        const char *name = softboard_function_name(function);
        QTest::addRow("%s, none", name) << function << 0 << 0;
        QTest::addRow("%s, 1 byte", name) << function << 1 << 1;
        QTest::addRow("%s, 300 bytes", name) << function << 300 << 300;
        QTest::addRow("%s, the program's whole margin", name)
            << function << std::int32_t(OverrunMargin) << std::int32_t(OverrunMargin);
        // A negative overrun writes nothing behind the buffers.
        QTest::addRow("%s, negative", name) << function << -5 << 0;
    }
}

void TestSoftboard::overrunWritesBehindEveryBuffer()
{
    QFETCH(SbFunction, function);
    QFETCH(std::int32_t, overrun);
    QFETCH(std::int32_t, written);
    QCOMPARE(openBoard(), SB_ResultOk);
    SbAnswer answer{};
    answer.overrunBytes = overrun;
    // 0xAB differs from both presets, so each overrun byte can be seen in the margin.
    answer.overrunByte = 0xAB;
    softboard_script_next(function, &answer);

    Io io;
    fill(io.newCode(), "01234567");
    QCOMPARE(invoke(function, {Handle, 1}, io), SB_ResultOk);

    // The buffers themselves hold the board's answer; behind each, `written`
    // bytes of 0xAB, then the preset again.
    const bool message = function == SB_GetErrorInfoMsg;
    const char preset = message ? MessagePreset : CodePreset;
    // For an overrun of 1 this is one 0xAB byte followed by OverrunMargin - 1 preset bytes.
    const QByteArray margin = QByteArray(written, '\xAB') + QByteArray(OverrunMargin - written, preset);
    // The overrun leaves the buffers' own contents as the board wrote them.
    if (message) {
        QCOMPARE(bytesOf(io.msg1()), messageWith("No error"));
        QCOMPARE(bytesOf(io.msg2()), messageWith(infoText));
        QCOMPARE(marginOf(io.msg1()), margin);
        QCOMPARE(marginOf(io.msg2()), margin);
    } else {
        QCOMPARE(bytesOf(io.newCode()), QByteArray("01234567"));
        QCOMPARE(bytesOf(io.reportedCode()), QByteArray("01234567"));
        QCOMPARE(marginOf(io.newCode()), margin);
        QCOMPARE(marginOf(io.reportedCode()), margin);
    }
}

void TestSoftboard::traceRecordsCallsAsTheyArrived_data()
{
    QTest::addColumn<SbFunction>("function");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QList<std::int32_t>>("args");
    QTest::addColumn<std::int32_t>("valueCount");
    QTest::addColumn<std::int32_t>("bufferCount");
    QTest::addColumn<std::int32_t>("bufferSize");

    const auto row = [](SbFunction function, const char *name, QList<std::int32_t> args, std::int32_t values,
                        std::int32_t buffers = 0, std::int32_t size = 0) {
        QTest::newRow(name) << function << QByteArray(name) << args << values << buffers << size;
    };
    row(SB_GetDllVersion, "WD_GetDllVersion", {}, 1);
    row(SB_Open, "WD_Open", {}, 1);
    row(SB_GetComPortNum, "WD_GetComPortNum", {Handle}, 1);
    row(SB_Close, "WD_Close", {Handle}, 0);
    // Two message buffers of 257 bytes each, and no handle.
    row(SB_GetErrorInfoMsg, "WD_GetErrorInfoMsg", {}, 0, 2, 257);
    row(SB_GetWDogType, "WD_GetWDogType", {Handle}, 1);
    row(SB_GetDeviceInfo, "WD_GetDeviceInfo", {Handle}, 5);
    row(SB_GetTempTickle, "WD_GetTempTickle", {Handle}, 3);
    row(SB_SetPowerOnDlyTimes, "WD_SetPowerOnDlyTimes", {Handle, 11, 22, 33}, 1);
    row(SB_GetPowerOnDlyTimes, "WD_GetPowerOnDlyTimes", {Handle}, 2);
    row(SB_SetWdogTimes, "WD_SetWdogTimes", {Handle, 44, 55, 0}, 0);
    row(SB_SetBuzzer, "WD_SetBuzzer", {Handle, 66, 77, 3}, 0);
    row(SB_GetWdogTimes, "WD_GetWdogTimes", {Handle}, 4);
    row(SB_GetResetCount, "WD_GetResetCount", {Handle, 1}, 1);
    row(SB_GetSetNvTempOffset, "WD_GetSetNvTempOffset", {Handle, 1, -9}, 1);
    row(SB_GetSetNvRelayPulse, "WD_GetSetNvRelayPulse", {Handle, 1, 88}, 1);
    // Two code buffers of 8 bytes each.
    row(SB_GetSetNvUserCode, "WD_GetSetNvUserCode", {Handle, 1}, 0, 2, 8);
    row(SB_EnableDisable, "WD_EnableDisable", {Handle, -2}, 0); // a negative 16-bit value, widened
    row(SB_GetBuzzer, "WD_GetBuzzer", {Handle}, 2);
    row(SB_EnableDisablePcReset, "WD_EnableDisablePcReset", {Handle, 1, 99}, 1);
    row(SB_GetSetPowerModule, "WD_GetSetPowerModule", {Handle, 2}, 1);
}

void TestSoftboard::traceRecordsCallsAsTheyArrived()
{
    QFETCH(SbFunction, function);
    QFETCH(QByteArray, name);
    QFETCH(QList<std::int32_t>, args);
    QFETCH(std::int32_t, valueCount);
    QFETCH(std::int32_t, bufferCount);
    QFETCH(std::int32_t, bufferSize);
    QCOMPARE(openBoard(), SB_ResultOk);
    QCOMPARE(QByteArray(softboard_function_name(function)), name);

    Io io;
    // A different preset in each slot, so the entry shows both the order and the number of values
    // captured on entry.
    for (std::int32_t i = 0; i < SB_MaxValues; ++i)
        io.values[i] = Preset + i;
    io.msg1().fill('a');
    io.msg2().fill('b');
    fill(io.newCode(), "newcode!");
    fill(io.reportedCode(), "reported");
    const std::int32_t result = invoke(function, args, io);

    // The Open from openBoard plus this call.
    QCOMPARE(softboard_trace_count(), 2);
    const SbCall entry = traceEntry(1);
    QCOMPARE(entry.function, function);
    // The arguments are recorded exactly as passed, argCount of them.
    QCOMPARE(QList<std::int32_t>(entry.args, entry.args + entry.argCount), args);
    QCOMPARE(entry.valueCount, valueCount);
    for (std::int32_t i = 0; i < valueCount; ++i)
        QCOMPARE(entry.valuesOnEntry[i], Preset + i);
    QCOMPARE(entry.bufferCount, bufferCount);
    // The recorded buffer size tells the two kinds apart: 257 for messages and 8 for user codes.
    const QList<QByteArray> presets = bufferSize == 257 ? QList{QByteArray(257, 'a'), QByteArray(257, 'b')}
                                                        : QList<QByteArray>{"newcode!", "reported"};
    for (std::int32_t i = 0; i < bufferCount; ++i) {
        QCOMPARE(entry.bufferSize[i], bufferSize);
        QCOMPARE(bytesOf(entry.buffersOnEntry[i], bufferSize), presets[i]);
    }
    // The entry also keeps the result the call returned.
    QCOMPARE(entry.result, result);
}

void TestSoftboard::noTraceBeforeTheFirstReset()
{
#if defined(_WIN32) || !defined(SOFTBOARD_WITHOUT_GETBUZZER_FILE)
    QSKIP("needs dlopen and SOFTBOARD_WITHOUT_GETBUZZER_FILE");
#else
    // A library instance of its own that nobody has reset, as in an
    // operator's run: its calls are answered and none is kept.
    void *library = libraryWithoutGetBuzzer();
    QVERIFY(library);
    // The library's C exports take their outputs as pointers.
    const auto version = reinterpret_cast<std::int32_t (*)(std::int32_t *)>(dlsym(library, "WD_GetDllVersion"));
    const auto traceCount = reinterpret_cast<std::int32_t (*)()>(dlsym(library, "softboard_trace_count"));
    QVERIFY(version && traceCount);
    std::int32_t word = 0;
    // A thousand calls, none of which is recorded.
    for (int call = 0; call < 1000; ++call)
        QCOMPARE(version(&word), SB_ResultOk);
    QCOMPARE(word, 0x02030107);
    // The trace stays at 0, because this instance has never been reset.
    QCOMPARE(traceCount(), 0);
#endif
}

void TestSoftboard::traceLookupsOutOfRange()
{
    QCOMPARE(openBoard(), SB_ResultOk);
    SbCall entry{};
    entry.result = 1234;
    // After one Open only index 0 exists. Index -1 and index 1 are both out of range.
    QCOMPARE(softboard_trace_get(-1, &entry), -1);
    QCOMPARE(softboard_trace_get(1, &entry), -1);
    // A failed lookup leaves the entry as it was.
    QCOMPARE(entry.result, 1234);
    // A null output pointer is refused.
    QCOMPARE(softboard_trace_get(0, nullptr), -1);
    QCOMPARE(softboard_trace_get(0, &entry), 0);
    QCOMPARE(entry.function, SB_Open);
    QCOMPARE(QByteArray(softboard_function_name(SB_FunctionCount)), QByteArray());
}

void TestSoftboard::callbackRunsInsideTheCall()
{
    QCOMPARE(openBoard(), SB_ResultOk);
    struct Seen {
        std::int32_t traceCount = -1;
        std::int32_t nestedResult = -1;
        std::int32_t nestedType = 0;
    } seen;
    softboard_on_call(
        SB_GetComPortNum,
        [](void *context) {
            // The context pointer is the local Seen struct passed with the callback.
            auto &seen = *static_cast<Seen *>(context);
            // Read inside the call, before the call in progress is added to the trace.
            seen.traceCount = softboard_trace_count();
            seen.nestedResult = WD_GetWDogType(Handle, seen.nestedType); // a call inside the call
            // Answers the call in progress: scripts are taken after the callback.
            SbAnswer answer = valueAnswer(42);
            answer.overrideResult = 1;
            answer.result = 9;
            // Queued inside the callback, yet it still answers the call in progress: 9 and 42
            // below.
            softboard_script_next(SB_GetComPortNum, &answer);
        },
        &seen);

    // Preset on entry, so the trace can show what the call received.
    std::int32_t port = Preset;
    QCOMPARE(WD_GetComPortNum(Handle, port), 9);
    QCOMPARE(port, 42);
    QCOMPARE(seen.traceCount, 1); // the open; the call in progress is recorded when it returns
    QCOMPARE(seen.nestedResult, SB_ResultOk);
    // The nested call got the board's own type, 5.
    QCOMPARE(seen.nestedType, 5);
    // The nested call returned first, so it comes first.
    QCOMPARE(softboard_trace_count(), 3);
    QCOMPARE(traceEntry(1).function, SB_GetWDogType);
    QCOMPARE(traceEntry(1).result, SB_ResultOk);
    QCOMPARE(traceEntry(2).function, SB_GetComPortNum);
    QCOMPARE(traceEntry(2).valuesOnEntry[0], Preset);
    QCOMPARE(traceEntry(2).result, 9);

    // A null callback removes the one registered; the context is then not used.
    softboard_on_call(SB_GetComPortNum, nullptr, &seen);
    seen.traceCount = -1;
    QCOMPARE(WD_GetComPortNum(Handle, port), SB_ResultOk);
    QCOMPARE(port, 3);
    // The sentinel is unchanged, so no callback ran.
    QCOMPARE(seen.traceCount, -1);
}

void TestSoftboard::resetInsideCallback()
{
    QCOMPARE(openBoard(), SB_ResultOk);
    softboard_on_call(
        SB_SetWdogTimes,
        [](void *) {
            // Closes the board and empties the trace while the outer call is still running.
            softboard_reset();
            std::int32_t version = 0;
            // The outer call is recorded only when it returns, after this entry.
            WD_GetDllVersion(version); // the first entry of the new trace
        },
        nullptr);
    // The reset closed the board before it could answer.
    QCOMPARE(WD_SetWdogTimes(Handle, 600, 0, 1), SB_ResultNotOpen);
    QCOMPARE(softboard_trace_count(), 2);
    QCOMPARE(traceEntry(0).function, SB_GetDllVersion);
    QCOMPARE(traceEntry(1).function, SB_SetWdogTimes);
    // The reset closed the board, so the outer SetWdogTimes was refused.
    QCOMPARE(traceEntry(1).result, SB_ResultNotOpen);

    // The reset took the callback with it.
    QCOMPARE(openBoard(), SB_ResultOk);
    QCOMPARE(WD_SetWdogTimes(Handle, 600, 0, 1), SB_ResultOk);
    // This time the call armed the board, so no callback interfered.
    QCOMPARE(statusBits(), 0x1);
}

void TestSoftboard::resetRestoresEverything()
{
    QCOMPARE(openBoard(), SB_ResultOk);
    // Defaults read on a freshly opened board, for comparison after the reset.
    const QList<std::int32_t> fresh = boardSettings();

    QCOMPARE(WD_SetWdogTimes(Handle, 600, 5, 1), SB_ResultOk);
    QCOMPARE(WD_EnableDisable(Handle, 1), SB_ResultOk);
    QCOMPARE(call(SB_SetPowerOnDlyTimes, {Handle, 45, 30, 0}).result, SB_ResultOk);
    QCOMPARE(call(SB_GetSetNvTempOffset, {Handle, 1, 11}).result, SB_ResultOk);
    QCOMPARE(call(SB_GetSetNvRelayPulse, {Handle, 1, 25}).result, SB_ResultOk);
    QCOMPARE(WD_SetBuzzer(Handle, 15, 250, 3), SB_ResultOk);
    QCOMPARE(call(SB_GetSetPowerModule, {Handle, 2}).result, SB_ResultOk);
    Io code;
    fill(code.newCode(), "01234567");
    QCOMPARE(invoke(SB_GetSetNvUserCode, {Handle, 1}, code), SB_ResultOk);
    // Two reads move the tickle count away from its start.
    QCOMPARE(call(SB_GetDeviceInfo, {Handle}).result, SB_ResultOk);
    QCOMPARE(call(SB_GetTempTickle, {Handle}).result, SB_ResultOk);
    QVERIFY(boardSettings() != fresh);

    bool called = false;
    // Registers a callback, a next-script and an every-script, all of which the reset must remove.
    softboard_on_call(SB_GetWDogType, [](void *context) { *static_cast<bool *>(context) = true; }, &called);
    const SbAnswer next = valueAnswer(10), every = valueAnswer(20);
    softboard_script_next(SB_GetComPortNum, &next);
    softboard_script_every(SB_GetComPortNum, &every);

    softboard_reset();

    QCOMPARE(softboard_trace_count(), 0);
    // The reset leaves the board closed.
    QCOMPARE(call(SB_GetComPortNum, {Handle}).result, SB_ResultNotOpen); // closed
    QCOMPARE(openBoard(), SB_ResultOk);
    // The first count read after the reset gives 1.
    QCOMPARE(call(SB_GetDeviceInfo, {Handle}).values[3], 1); // the tickle count starts over
    QCOMPARE(boardSettings(), fresh); // scripts gone too: the port reads 3
    QCOMPARE(call(SB_GetWDogType, {Handle}).result, SB_ResultOk);
    // The callback did not run, so the reset removed it.
    QVERIFY(!called);
}

void TestSoftboard::scenarios_data()
{
    // A null QByteArray unsets the variable, while "" sets it to empty; both give the default
    // board.
    QTest::addColumn<QByteArray>("scenario"); // null: not set
    QTest::addColumn<std::int32_t>("openResult");
    QTest::addColumn<QList<std::int32_t>>("handle");
    QTest::addColumn<std::int32_t>("portResult");
    QTest::addColumn<QList<std::int32_t>>("port");
    QTest::addColumn<QList<std::int32_t>>("wdogTimes");
    QTest::addColumn<std::int32_t>("messageResult");
    QTest::addColumn<bool>("warned");

    const QList<std::int32_t> none;
    const QList<std::int32_t> idleTimes{0, 0, 0, 120};
    QTest::newRow("not set") << QByteArray() << 0 << QList{Handle} << 0 << QList{3} << idleTimes << 0 << false;
    QTest::newRow("empty") << QByteArray("") << 0 << QList{Handle} << 0 << QList{3} << idleTimes << 0 << false;
    // Open answers SB_ResultNoBoard and writes no handle, so calls with Handle are refused as not
    // open.
    QTest::newRow("open-fails") << QByteArray("open-fails") << std::int32_t(SB_ResultNoBoard) << none << std::int32_t(SB_ResultNotOpen) << none
                                << none << 0 << false;
    // Open works, but the port read and even the message read return SB_ResultNoAnswer and write
    // nothing.
    QTest::newRow("calls-fail-after-open") << QByteArray("calls-fail-after-open") << 0 << QList{Handle}
                                           << std::int32_t(SB_ResultNoAnswer) << none << none << std::int32_t(SB_ResultNoAnswer) << false;
    QTest::newRow("no-com-port") << QByteArray("no-com-port") << 0 << QList{Handle} << 0 << QList{0} << idleTimes
                                 << 0 << false;
    QTest::newRow("armed") << QByteArray("armed") << 0 << QList{Handle} << 0 << QList{3} << QList{600, 0, 600, 120}
                           << 0 << false;
    // An unknown name gives one warning line and the default board.
    QTest::newRow("unknown name") << QByteArray("no-such-board") << 0 << QList{Handle} << 0 << QList{3} << idleTimes
                                  << 0 << true;
}

void TestSoftboard::scenarios()
{
#if defined(_WIN32)
    QSKIP("captures stderr with POSIX calls");
#else
    QFETCH(QByteArray, scenario);
    QFETCH(std::int32_t, openResult);
    QFETCH(QList<std::int32_t>, handle);
    QFETCH(std::int32_t, portResult);
    QFETCH(QList<std::int32_t>, port);
    QFETCH(QList<std::int32_t>, wdogTimes);
    QFETCH(std::int32_t, messageResult);
    QFETCH(bool, warned);

    // Set before the reset, which is where the scenario is read.
    setEnvironment("SOFTBOARD_SCENARIO", scenario);
    // Started before the reset, so the warning the reset prints is captured.
    StderrCapture capture;
    softboard_reset();
    const QByteArray warnings = capture.text();
    QCOMPARE(warnings.contains("softboard warning: unknown SOFTBOARD_SCENARIO \"no-such-board\""), warned);
    // Exactly one line when warned, and no output otherwise.
    QCOMPARE(warnings.count('\n'), warned ? 1 : 0);

    const Answer opened = call(SB_Open, {});
    QCOMPARE(opened.result, openResult);
    QCOMPARE(opened.values, padded(handle));
    // The version read is the same in every scenario.
    QCOMPARE(call(SB_GetDllVersion, {}).values[0], 0x02030107);
    const Answer portAnswer = call(SB_GetComPortNum, {Handle});
    QCOMPARE(portAnswer.result, portResult);
    QCOMPARE(portAnswer.values, padded(port));
    QCOMPARE(call(SB_GetWdogTimes, {Handle}).values, padded(wdogTimes));

    Io messages;
    QCOMPARE(WD_GetErrorInfoMsg(messages.msg1(), messages.msg2()), messageResult);
    // When the call failed, the second message keeps its preset.
    QCOMPARE(bytesOf(messages.msg2()),
             messageResult == SB_ResultOk ? messageWith(infoText) : QByteArray(257, MessagePreset));

    // A test's own scripts still apply over a scenario.
    const SbAnswer eight = valueAnswer(8);
    // The next-script takes priority even over a scenario's answer.
    softboard_script_next(SB_GetComPortNum, &eight);
    QCOMPARE(call(SB_GetComPortNum, {Handle}).values[0], 8);
#endif
}

void TestSoftboard::traceLines_data()
{
    QTest::addColumn<QByteArray>("setting"); // SOFTBOARD_TRACE; null: not set
    QTest::addColumn<bool>("printed");

    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("not set") << QByteArray() << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestSoftboard::traceLines()
{
#if defined(_WIN32)
    QSKIP("captures stderr with POSIX calls");
#else
    QFETCH(QByteArray, setting);
    QFETCH(bool, printed);
    // Like the scenario, the trace setting is read at the reset.
    setEnvironment("SOFTBOARD_TRACE", setting);
    softboard_reset();

    // Started after the reset, so only the calls below are captured.
    StderrCapture capture;
    QCOMPARE(openBoard(), SB_ResultOk);
    QCOMPARE(call(SB_GetComPortNum, {Handle}).result, SB_ResultOk);
    // Message buffer 1 keeps text with characters that need escaping.
    Io io;
    // 25 bytes of text padded with zeros to 257, so the printed string ends at the first zero.
    fill(io.msg1(), QByteArray("quote \" backslash \\ tab \t", 25).leftJustified(257, '\0'));
    // Keeps buffer 0 untouched so the board's "No error" does not overwrite the escaped text.
    SbAnswer keepFirst{};
    keepFirst.bufferMode[0] = SB_Untouched;
    softboard_script_next(SB_GetErrorInfoMsg, &keepFirst);
    QCOMPARE(WD_GetErrorInfoMsg(io.msg1(), io.msg2()), SB_ResultOk);
    fill(io.newCode(), "01234567");
    QCOMPARE(invoke(SB_GetSetNvUserCode, {Handle, 1}, io), SB_ResultOk);
    QCOMPARE(WD_EnableDisable(Handle, -7), SB_ResultOk);
    // Handle 2 is refused with 1. The value printed is Preset, 0x5eed, shown in decimal as 24301,
    // because nothing was written.
    QCOMPARE(call(SB_GetResetCount, {2, 1}).result, SB_ResultNotOpen);
    const QByteArray text = capture.text();

    // Integers passed by reference appear as &value after the call, quotes and backslashes are
    // escaped, and the tab is shown as \x09. Code buffers are printed as hex bytes: 30 to 37 are
    // the ASCII digits 0 to 7.
    const QByteArray expected =
        "softboard: WD_Open(&1) -> 0\n"
        "softboard: WD_GetComPortNum(1, &3) -> 0\n"
        "softboard: WD_GetErrorInfoMsg(\"quote \\\" backslash \\\\ tab \\x09\", "
        "\"Software board: simulated watchdog, no hardware attached\") -> 0\n"
        "softboard: WD_GetSetNvUserCode(1, 1, {30 31 32 33 34 35 36 37}, {30 31 32 33 34 35 36 37}) -> 0\n"
        "softboard: WD_EnableDisable(1, -7) -> 0\n"
        "softboard: WD_GetResetCount(2, 1, &24301) -> 1\n";
    QCOMPARE(text, printed ? expected : QByteArray());
#endif
}

void TestSoftboard::exportsOfLibraryWithoutGetBuzzer()
{
#if defined(_WIN32) || !defined(SOFTBOARD_WITHOUT_GETBUZZER_FILE)
    QSKIP("needs dlopen and SOFTBOARD_WITHOUT_GETBUZZER_FILE");
#else
    void *library = libraryWithoutGetBuzzer();
    QVERIFY(library);
    // The one missing export.
    QCOMPARE(dlsym(library, "WD_GetBuzzer"), nullptr);
    // Every other WD_ function name must resolve; a missing one is named in the failure.
    for (int function = 0; function < SB_FunctionCount; ++function) {
        const char *name = softboard_function_name(static_cast<SbFunction>(function));
        if (function != SB_GetBuzzer)
            QVERIFY2(dlsym(library, name), name);
    }
    for (const char *name : {"softboard_reset", "softboard_script_next", "softboard_script_every",
                             "softboard_on_call", "softboard_trace_count", "softboard_trace_get",
                             "softboard_function_name"})
        QVERIFY2(dlsym(library, name), name);

    // The board's own C++ functions stay hidden, in both libraries.
    void *linked = dlopen("Brenvik.dll", RTLD_NOW | RTLD_NOLOAD);
    QVERIFY(linked);
    QVERIFY(dlsym(linked, "WD_GetBuzzer"));
    for (void *each : {library, linked})
        QCOMPARE(dlsym(each, "_ZN9softboard9softBoardEv"), nullptr); // softboard::softBoard()
    // Releases the reference the NOLOAD dlopen took.
    dlclose(linked);
#endif
}

void TestSoftboard::scenarioReadWhenLibraryLoads()
{
#if defined(_WIN32) || !defined(SOFTBOARD_WITHOUT_GETBUZZER_FILE)
    QSKIP("needs dlopen and SOFTBOARD_WITHOUT_GETBUZZER_FILE");
#else
    void *library = libraryWithoutGetBuzzer();
    QVERIFY(library);
    const auto open = reinterpret_cast<std::int32_t (*)(std::int32_t *)>(dlsym(library, "WD_Open"));
    const auto comPort =
        reinterpret_cast<std::int32_t (*)(std::int32_t, std::int32_t *)>(dlsym(library, "WD_GetComPortNum"));
    QVERIFY(open && comPort);

    // SOFTBOARD_SCENARIO was no-com-port while the library loaded, and is
    // unset since: the scenario was read at load.
    std::int32_t handle = 0;
    // Opened through the separate instance's own export.
    QCOMPARE(open(&handle), SB_ResultOk);
    std::int32_t port = Preset;
    QCOMPARE(comPort(handle, &port), SB_ResultOk);
    // The no-com-port scenario still applies although the variable is unset now, so it was read
    // when the library loaded.
    QCOMPARE(port, 0);
    // A board of its own: nothing reached the linked library's board.
    QCOMPARE(softboard_trace_count(), 0);
#endif
}

// No QApplication is created, because this file uses no widgets.
QTEST_APPLESS_MAIN(TestSoftboard)

#include "tst_softboard.moc"
