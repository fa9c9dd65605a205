// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The software board as a library a process loads: the environment it reads
// (SOFTBOARD_SCENARIO, SOFTBOARD_TRACE and the trace lines on standard
// error), what it exports, and a second copy of it loaded by its path that
// nobody reset. POSIX only (dlopen, standard error redirected at the file
// descriptor): not built on Windows, where the call check covers the exports.
#include "softboardcalls.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

using namespace softboardcalls;

namespace {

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
    StderrCapture() : m_file(std::tmpfile())
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture()
    {
        restore();
        std::fclose(m_file);
    }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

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
    void restore()
    {
        if (m_saved < 0)
            return;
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
    static void *const library = [] {
        qputenv("SOFTBOARD_SCENARIO", "no-com-port");
        void *loaded = dlopen(SOFTBOARD_WITHOUT_GETBUZZER_FILE, RTLD_NOW | RTLD_LOCAL);
        qunsetenv("SOFTBOARD_SCENARIO");
        if (!loaded)
            qWarning("%s", dlerror());
        return loaded;
    }();
    return library;
}

} // namespace

class TestSoftBoardLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noTraceBeforeTheFirstReset();
    void scenarios_data();
    void scenarios();
    void traceLines_data();
    void traceLines();
    void exportsOfLibraryWithoutGetBuzzer();
    void scenarioReadWhenLibraryLoads();
};

void TestSoftBoardLibrary::init()
{
    softboard_reset();
}

void TestSoftBoardLibrary::cleanup()
{
    qunsetenv("SOFTBOARD_SCENARIO");
    qunsetenv("SOFTBOARD_TRACE");
    softboard_reset();
}

void TestSoftBoardLibrary::noTraceBeforeTheFirstReset()
{
    // A library instance of its own that nobody has reset, as in an
    // operator's run: its calls are answered and none is kept.
    void *library = libraryWithoutGetBuzzer();
    QVERIFY(library);
    const auto version = reinterpret_cast<std::int32_t (*)(std::int32_t *)>(dlsym(library, "WD_GetDllVersion"));
    const auto traceCount = reinterpret_cast<std::int32_t (*)()>(dlsym(library, "softboard_trace_count"));
    QVERIFY(version && traceCount);
    std::int32_t word = 0;
    for (int call = 0; call < 1000; ++call)
        QCOMPARE(version(&word), SOFTBOARD_RESULT_OK);
    QCOMPARE(word, 0x02030107);
    QCOMPARE(traceCount(), 0);
}

void TestSoftBoardLibrary::scenarios_data()
{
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
    QTest::newRow("open-fails") << QByteArray("open-fails") << std::int32_t(SOFTBOARD_RESULT_NO_BOARD) << none << std::int32_t(SOFTBOARD_RESULT_NOT_OPEN) << none
                                << none << 0 << false;
    QTest::newRow("calls-fail-after-open") << QByteArray("calls-fail-after-open") << 0 << QList{Handle}
                                           << std::int32_t(SOFTBOARD_RESULT_NO_ANSWER) << none << none << std::int32_t(SOFTBOARD_RESULT_NO_ANSWER) << false;
    QTest::newRow("no-com-port") << QByteArray("no-com-port") << 0 << QList{Handle} << 0 << QList{0} << idleTimes
                                 << 0 << false;
    QTest::newRow("armed") << QByteArray("armed") << 0 << QList{Handle} << 0 << QList{3} << QList{600, 0, 600, 120}
                           << 0 << false;
    QTest::newRow("unknown name") << QByteArray("no-such-board") << 0 << QList{Handle} << 0 << QList{3} << idleTimes
                                  << 0 << true;
}

void TestSoftBoardLibrary::scenarios()
{
    QFETCH(QByteArray, scenario);
    QFETCH(std::int32_t, openResult);
    QFETCH(QList<std::int32_t>, handle);
    QFETCH(std::int32_t, portResult);
    QFETCH(QList<std::int32_t>, port);
    QFETCH(QList<std::int32_t>, wdogTimes);
    QFETCH(std::int32_t, messageResult);
    QFETCH(bool, warned);

    setEnvironment("SOFTBOARD_SCENARIO", scenario);
    StderrCapture capture;
    softboard_reset();
    const QByteArray warnings = capture.text();
    QCOMPARE(warnings.contains("softboard warning: unknown SOFTBOARD_SCENARIO \"no-such-board\""), warned);
    QCOMPARE(warnings.count('\n'), warned ? 1 : 0);

    const Answer opened = call(SOFTBOARD_WD_Open, {});
    QCOMPARE(opened.result, openResult);
    QCOMPARE(opened.values, padded(handle));
    QCOMPARE(call(SOFTBOARD_WD_GetDllVersion, {}).values[0], 0x02030107);
    const Answer portAnswer = call(SOFTBOARD_WD_GetComPortNum, {Handle});
    QCOMPARE(portAnswer.result, portResult);
    QCOMPARE(portAnswer.values, padded(port));
    QCOMPARE(call(SOFTBOARD_WD_GetWdogTimes, {Handle}).values, padded(wdogTimes));

    Io messages;
    QCOMPARE(WD_GetErrorInfoMsg(messages.msg1(), messages.msg2()), messageResult);
    QCOMPARE(bytesOf(messages.msg2()),
             messageResult == SOFTBOARD_RESULT_OK ? messageWith(infoText) : QByteArray(257, MessagePreset));

    // A test's own scripts still apply over a scenario.
    const SoftBoardAnswer eight = valueAnswer(8);
    softboard_script_next(SOFTBOARD_WD_GetComPortNum, &eight);
    QCOMPARE(call(SOFTBOARD_WD_GetComPortNum, {Handle}).values[0], 8);
}

void TestSoftBoardLibrary::traceLines_data()
{
    QTest::addColumn<QByteArray>("setting"); // SOFTBOARD_TRACE; null: not set
    QTest::addColumn<bool>("printed");

    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("not set") << QByteArray() << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestSoftBoardLibrary::traceLines()
{
    QFETCH(QByteArray, setting);
    QFETCH(bool, printed);
    setEnvironment("SOFTBOARD_TRACE", setting);
    softboard_reset();

    StderrCapture capture;
    QCOMPARE(openBoard(), SOFTBOARD_RESULT_OK);
    QCOMPARE(call(SOFTBOARD_WD_GetComPortNum, {Handle}).result, SOFTBOARD_RESULT_OK);
    // Message buffer 1 keeps text with characters that need escaping.
    Io io;
    fill(io.msg1(), QByteArray("quote \" backslash \\ tab \t", 25).leftJustified(257, '\0'));
    SoftBoardAnswer keepFirst{};
    keepFirst.bufferMode[0] = SOFTBOARD_OUTPUT_UNTOUCHED;
    softboard_script_next(SOFTBOARD_WD_GetErrorInfoMsg, &keepFirst);
    QCOMPARE(WD_GetErrorInfoMsg(io.msg1(), io.msg2()), SOFTBOARD_RESULT_OK);
    fill(io.newCode(), "01234567");
    QCOMPARE(invoke(SOFTBOARD_WD_GetSetNvUserCode, {Handle, 1}, io), SOFTBOARD_RESULT_OK);
    QCOMPARE(WD_EnableDisable(Handle, -7), SOFTBOARD_RESULT_OK);
    QCOMPARE(call(SOFTBOARD_WD_GetResetCount, {2, 1}).result, SOFTBOARD_RESULT_NOT_OPEN);
    const QByteArray text = capture.text();

    const QByteArray expected =
        "softboard: WD_Open(&1) -> 0\n"
        "softboard: WD_GetComPortNum(1, &3) -> 0\n"
        "softboard: WD_GetErrorInfoMsg(\"quote \\\" backslash \\\\ tab \\x09\", "
        "\"Software board: simulated watchdog, no hardware attached\") -> 0\n"
        "softboard: WD_GetSetNvUserCode(1, 1, {30 31 32 33 34 35 36 37}, {30 31 32 33 34 35 36 37}) -> 0\n"
        "softboard: WD_EnableDisable(1, -7) -> 0\n"
        "softboard: WD_GetResetCount(2, 1, &24301) -> 1\n";
    QCOMPARE(text, printed ? expected : QByteArray());
}

void TestSoftBoardLibrary::exportsOfLibraryWithoutGetBuzzer()
{
    void *library = libraryWithoutGetBuzzer();
    QVERIFY(library);
    QCOMPARE(dlsym(library, "WD_GetBuzzer"), nullptr);
    for (int function = 0; function < SOFTBOARD_FUNCTION_COUNT; ++function) {
        const char *name = softboard_function_name(static_cast<SoftBoardFunction>(function));
        if (function != SOFTBOARD_WD_GetBuzzer)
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
        QCOMPARE(dlsym(each, "_ZN9softboard8instanceEv"), nullptr); // softboard::instance()
    dlclose(linked);
}

void TestSoftBoardLibrary::scenarioReadWhenLibraryLoads()
{
    void *library = libraryWithoutGetBuzzer();
    QVERIFY(library);
    const auto open = reinterpret_cast<std::int32_t (*)(std::int32_t *)>(dlsym(library, "WD_Open"));
    const auto comPort =
        reinterpret_cast<std::int32_t (*)(std::int32_t, std::int32_t *)>(dlsym(library, "WD_GetComPortNum"));
    QVERIFY(open && comPort);

    // SOFTBOARD_SCENARIO was no-com-port while the library loaded, and is
    // unset since: the scenario was read at load.
    std::int32_t handle = 0;
    QCOMPARE(open(&handle), SOFTBOARD_RESULT_OK);
    std::int32_t port = Preset;
    QCOMPARE(comPort(handle, &port), SOFTBOARD_RESULT_OK);
    QCOMPARE(port, 0);
    // A board of its own: nothing reached the linked library's board.
    QCOMPARE(softboard_trace_count(), 0);
}

QTEST_APPLESS_MAIN(TestSoftBoardLibrary)

#include "tst_softboardlibrary.moc"
