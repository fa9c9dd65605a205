// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Random library behaviour against the model in stepmodel.h: every feature
// step, and the run sequence's own part, meets drawn answers (failing codes,
// extreme values, outputs left unwritten, message buffers with stray, missing
// or high bytes) and must make exactly the model's calls, add the model's
// text and leave the model's last status.
//
// Each behaviour is drawn from its own generator, seeded with the run's seed,
// the row and the behaviour's index. The seed is fixed unless RANDOM_SEED
// gives another, so every run of a build tries the same behaviours and a
// failure replays. The default counts keep the run short yet meet every kind
// of answer the generator draws (the run checks that it did);
// RANDOM_SCALE=<n> tries n times as many behaviours per row. One failing
// behaviour replays alone:
//   RANDOM_SEED=<seed> RANDOM_CASE=<index> tst_randomsteps '<function>:<row>'
//
// Message text is 8-bit text in the system's code page, and so is the model's
// reading of it: UTF-8 on Linux, the ANSI code page on Windows (read through
// Windows' own table, not through Qt). Where the code page is UTF-8 (Linux,
// and Windows set to 65001) the characters drawn are UTF-8 sequences;
// otherwise those of the ANSI code pages: double-byte ones of 932 and the
// bytes 1252 and 932 read differently. Either way the message's last
// character may be cut in two by its 256th byte. tests/windows/codepages.sh
// runs this under 1252, 932 and 65001; the code page of a run is printed
// first.
#include "binding/modheader.h"
#include "form1probe.h"
#include "stepharness.h"
#include "stepmodel.h"

#include <QElapsedTimer>
#include <QTest>

#if defined(Q_OS_WIN)
#  include "ansicodepage.h"
#endif

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <random>

using namespace Qt::StringLiterals;
using StepModel::Reply;

namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// The UTF-8 bytes of one code point.
QByteArray utf8(char32_t point)
{
    QByteArray bytes;
    const auto unit = [&](unsigned bits) { bytes += char(bits); };
    if (point < 0x80) {
        unit(point);
    } else if (point < 0x800) {
        unit(0xC0 | point >> 6), unit(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        unit(0xE0 | point >> 12), unit(0x80 | (point >> 6 & 0x3F)), unit(0x80 | (point & 0x3F));
    } else {
        unit(0xF0 | point >> 18), unit(0x80 | (point >> 12 & 0x3F)), unit(0x80 | (point >> 6 & 0x3F)),
            unit(0x80 | (point & 0x3F));
    }
    return bytes;
}

// Every kind of answer the generator draws, so that a run can show that it
// met them all.
enum Kind {
    CodeZero, CodeListed, CodeSmall, CodeAny,
    ValueListed, ValueBits, ValueFlippedBit, ValueSmall, ValueAny, ValueUnwritten,
    PieceHighByte, PieceControlByte, PieceZeroByte, PieceCrLf,
    PieceListedCharacter, PieceOtherCharacter, PiecePrintable,
    MessageUnwritten, MessageEmpty, MessageFull, MessageOverTerminator, MessageCutCharacter, MessageShort, MessageBom,
    UserCodeUnwritten, UserCodeFull, UserCodeShort,
    KindCount
};

constexpr std::array<const char *, KindCount> kindNames{
    "code 0", "listed code", "small code", "any code",
    "listed value", "status bits", "flipped bit", "small value", "any value", "value unwritten",
    "high byte", "control byte", "zero byte", "CR LF", "listed character", "other character", "printable",
    "message unwritten", "empty message", "256 bytes", "terminating byte overwritten", "character cut at 256",
    "shorter message", "byte order mark",
    "user code unwritten", "8-byte user code", "shorter user code",
};

// How often each kind came up in this run.
std::array<int, KindCount> kindsDrawn{};

// Draws one library behaviour.
class Draw
{
public:
    Draw(std::uint32_t seed, const QString &row, int index)
    {
        std::vector<std::uint32_t> material{seed, static_cast<std::uint32_t>(index)};
        for (const QChar c : row)
            material.push_back(c.unicode());
        std::seed_seq sequence(material.begin(), material.end());
        m_rng.seed(sequence);
    }

    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    int upTo(int last) { return std::uniform_int_distribution<int>(0, last)(m_rng); }
    std::int32_t any32() { return static_cast<std::int32_t>(m_rng()); }

    template <typename T, std::size_t N>
    T oneOf(const T (&choices)[N])
    {
        return choices[static_cast<std::size_t>(upTo(int(N) - 1))];
    }

    // Mostly success; failures include -1, the most negative code, and codes
    // made of the very bits the steps test in their outputs.
    std::int32_t resultCode()
    {
        if (chance(0.7))
            return noted(CodeZero, 0);
        switch (upTo(4)) {
        case 0: return noted(CodeListed, oneOf({-1, int32Min, int32Max, 1, 0x10000, 0x100008}));
        case 1: return noted(CodeSmall, 1 + upTo(20));
        default: {
            ++kindsDrawn[CodeAny];
            std::int32_t code;
            do
                code = any32();
            while (code == 0);
            return code;
        }
        }
    }

    // Values around the bits the steps test (0, 3, 16, 17, 20 and the sign
    // bit), the extremes, and plain noise.
    std::int32_t value()
    {
        static constexpr std::uint32_t bits[] = {1u << 0, 1u << 3, 1u << 16, 1u << 17, 1u << 20, 1u << 31};
        switch (upTo(5)) {
        case 0:
            return noted(ValueListed,
                         oneOf({0, -1, 1, int32Min, int32Max, 255, 256, 515, -256, 10, 0x10000, 0x100008}));
        case 1: {
            std::uint32_t v = 0;
            for (const std::uint32_t bit : bits)
                v |= chance(0.4) ? bit : 0u;
            return noted(ValueBits, static_cast<std::int32_t>(v));
        }
        case 2:
            return noted(ValueFlippedBit, static_cast<std::int32_t>(static_cast<std::uint32_t>(any32()) ^ oneOf(bits)));
        case 3: return noted(ValueSmall, upTo(600) - 300);
        default: return noted(ValueAny, any32());
        }
    }

    // A piece of 8-bit text: plain letters, line breaks and control bytes,
    // lone bytes of 0x80 and above, zero bytes, and characters of more than
    // one byte (UTF-8 sequences, a byte order mark among them; on Windows
    // pairs of bytes of the double-byte code pages).
    QByteArray textPiece(bool zeroAllowed)
    {
        switch (upTo(9)) {
        case 0: return noted(PieceHighByte, QByteArray(1, char(0x80 + upTo(0x7F))));
        case 1: return noted(PieceControlByte, QByteArray(1, char(1 + upTo(31))));
        case 2:
            if (zeroAllowed && chance(0.5))
                return noted(PieceZeroByte, QByteArray(1, '\0'));
            return noted(PieceCrLf, QByteArray("\r\n"));
        case 3:
        case 4: {
            if (StepModel::textIsUtf8()) {
                // Combining marks are left out: the screen check of the
                // refresh can place them a pixel apart from the widget's own
                // rendering.
                static constexpr char32_t points[] = {0xE9,   0xFF,   0x85,     0x20AC,  0xFEFF,
                                                      0xFFFD, 0x2028, 0x1F600, 0x10FFFF};
                if (chance(0.5))
                    return noted(PieceListedCharacter, utf8(oneOf(points)));
                return noted(PieceOtherCharacter, utf8(char32_t(0x80 + upTo(0x27F))));
            }
            // 932: Nihon, hiragana a, the middle dot, a private-use and an
            // unassigned character, lead bytes before bytes that cannot
            // follow them, a half-width katakana, undefined bytes; 1252:
            // e acute, the euro sign and an undefined byte. Or any pair of a
            // byte from 0x81 to 0xFD (where the double-byte code pages have
            // their lead bytes) and one from 0x40 to 0xFC (the range that
            // can follow a lead byte).
            static constexpr const char *characters[] = {
                "\x93\xFA", "\x96\x7B", "\x82\xA0", "\x81\x45", "\xF0\x40", "\xEF\x40", "\x81 ", "\xE0" "9",
                "\xB1",     "\xA0",     "\xFD",     "\xE9",     "\x80",     "\x81"};
            if (chance(0.5))
                return noted(PieceListedCharacter, QByteArray(oneOf(characters)));
            QByteArray pair(1, char(0x81 + upTo(0x7C)));
            pair += char(0x40 + upTo(0xBC));
            return noted(PieceOtherCharacter, pair);
        }
        default: return noted(PiecePrintable, QByteArray(1, char(' ' + upTo(94))));
        }
    }

    // What the library writes into a 257-byte message buffer. Some start
    // with a byte order mark, which is text like any other.
    std::optional<QByteArray> message()
    {
        QByteArray bytes = chance(0.1) ? noted(MessageBom, QByteArray("\xEF\xBB\xBF")) : QByteArray();
        switch (upTo(5)) {
        case 0: return noted(MessageUnwritten, std::nullopt);
        case 1: return noted(MessageEmpty, QByteArray());
        case 2: // 256 bytes without a zero, sometimes over the terminating byte too
            while (bytes.size() < 256)
                bytes += textPiece(false);
            bytes.truncate(256);
            if (chance(0.5))
                return noted(MessageOverTerminator, bytes + char(1 + upTo(254)));
            return noted(MessageFull, bytes);
        case 3: { // a character of several bytes cut by the end of the 256 bytes
            ++kindsDrawn[MessageCutCharacter];
            // UTF-8 sequences; or double-byte characters of 932, of which
            // 1252 reads the lead byte as a character of its own.
            static constexpr const char *utf8Sequences[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
            static constexpr const char *pairs[] = {"\x93\xFA", "\x82\xA0", "\xE0\x40", "\xFC\x4B"};
            const char *const chosen = StepModel::textIsUtf8() ? oneOf(utf8Sequences) : oneOf(pairs);
            const QByteArray sequence(chosen);
            const qsizetype cut = 1 + upTo(int(sequence.size()) - 2);
            while (bytes.size() < 256 - cut)
                bytes += textPiece(false);
            bytes.truncate(256 - cut);
            bytes += sequence.first(cut);
#if defined(Q_OS_WIN)
            // Sometimes the rest of the character lies where the
            // terminating zero belongs, where it is no text.
            if (chance(0.5))
                bytes += sequence.sliced(cut);
#endif
            return bytes;
        }
        default: {
            ++kindsDrawn[MessageShort];
            const int length = 1 + upTo(256);
            while (bytes.size() < length)
                bytes += textPiece(true);
            bytes.truncate(length);
            return bytes;
        }
        }
    }

    // What the library writes into an 8-byte user code.
    std::optional<QByteArray> userCode()
    {
        if (chance(0.2))
            return noted(UserCodeUnwritten, std::nullopt);
        QByteArray bytes;
        const int length = chance(0.7) ? 8 : upTo(8);
        ++kindsDrawn[length == 8 ? UserCodeFull : UserCodeShort];
        for (int i = 0; i < length; ++i)
            bytes += char(chance(0.3) ? oneOf({0x00, 0x80, 0xFF, 0x0A}) : upTo(255));
        return bytes;
    }

    Reply reply(const StepModel::Call &call)
    {
        Reply reply;
        reply.result = resultCode();
        for (std::size_t i = 0; i < call.presets.size(); ++i) {
            if (chance(0.2))
                ++kindsDrawn[ValueUnwritten];
            else
                reply.values[i] = value();
        }
        for (std::size_t i = 0; i < call.buffers.size(); ++i)
            reply.bytes[i] = call.buffers[i].size() == 8 ? userCode() : message();
        return reply;
    }

private:
    template <typename T>
    static T noted(Kind kind, T drawn)
    {
        ++kindsDrawn[kind];
        return drawn;
    }

    std::mt19937 m_rng;
};

// The seed every run uses unless RANDOM_SEED names another.
constexpr std::uint32_t defaultSeed = 271828;

std::uint32_t seed = defaultSeed;
int scale = 1;               // RANDOM_SCALE: behaviours per row, times the default count
std::optional<int> onlyCase; // RANDOM_CASE: replay this index alone
int behavioursTried = 0;
int rowsPassed = 0;
QElapsedTimer runClock;

// Qt Test stops a test function after five minutes, and a scaled run may
// take longer: it gets five minutes per unit of scale, unless
// QTEST_FUNCTION_TIMEOUT says otherwise. Set as the program loads, before Qt
// Test reads it.
[[maybe_unused]] const bool timeoutForScale = [] {
    const qint64 scaled = qEnvironmentVariableIntValue("RANDOM_SCALE");
    if (scaled > 1 && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(std::min<qint64>(scaled * 300'000, INT_MAX)));
    return true;
}();

// The rows of both test functions: one per step, two for the power module
// step, and the two of the run sequence.
constexpr int rowsInAll = int(StepModel::steps.size()) + 1 + 2;

// The command that runs this binary again with the run's settings, and the
// environment CTest gave it.
QString commandLine(const QString &settings, const QString &arguments = {})
{
    QString line;
    for (const char *name : {"QT_QPA_PLATFORM", "LD_LIBRARY_PATH"}) {
        if (qEnvironmentVariableIsSet(name))
            line += u"%1=%2 "_s.arg(QString::fromLatin1(name), qEnvironmentVariable(name));
    }
    line += u"RANDOM_SEED=%1 %2%3"_s.arg(seed).arg(settings, QCoreApplication::applicationFilePath());
    return arguments.isEmpty() ? line : line + u' ' + arguments;
}

// Notes the end of a row, and within a long row every few seconds, so that
// a long run shows it is moving.
class Progress
{
public:
    explicit Progress(int behaviours) : m_behaviours(behaviours)
    {
        m_rowClock.start();
        m_lastNote.start();
    }

    void tried(int done)
    {
        ++behavioursTried;
        if (done == m_behaviours || m_lastNote.hasExpired(5000)) {
            qInfo("%s: %d of %d behaviours in %.1f s (%d in all, %.1f s)", QTest::currentDataTag(), done,
                  m_behaviours, double(m_rowClock.elapsed()) / 1000.0, behavioursTried,
                  double(runClock.elapsed()) / 1000.0);
            m_lastNote.start();
        }
    }

private:
    int m_behaviours;
    QElapsedTimer m_rowClock;
    QElapsedTimer m_lastNote;
};

QStringList describeAll(const std::vector<StepModel::Call> &calls)
{
    QStringList lines;
    for (const auto &call : calls)
        lines << StepModel::describe(call);
    return lines;
}

QStringList describeAll(const std::vector<SoftBoardCall> &calls)
{
    QStringList lines;
    for (const auto &call : calls)
        lines << StepModel::describe(call);
    return lines;
}

// What the program did, compared with the model; empty when they agree.
struct Observed {
    QString text;
    std::int32_t lastStatus;
    std::vector<SoftBoardCall> calls;
};

QString differences(const StepModel::Run &model, const Observed &seen)
{
    QString report;
    if (!model.added.matches(seen.text))
        report += u"  text expected: \"%1\"\n  text got:      \"%2\"\n"_s.arg(model.added.spelledOut(),
                                                                                 spelled(seen.text));
    if (seen.lastStatus != model.lastStatus)
        report += u"  lngLastStatus expected %1, got %2\n"_s.arg(model.lastStatus).arg(seen.lastStatus);
    const QStringList expectedCalls = describeAll(model.calls);
    const QStringList seenCalls = describeAll(seen.calls);
    if (seenCalls != expectedCalls) {
        report += u"  calls expected:\n    %1\n  calls made:\n    %2\n"_s.arg(expectedCalls.join(u"\n    "_s),
                                                                             seenCalls.join(u"\n    "_s));
    }
    return report;
}

QString replayNote(const StepModel::Run &model, const QString &function, int index)
{
    const QString row = u"'%1:%2'"_s.arg(function, QString::fromUtf8(QTest::currentDataTag()));
    QString note = u"\n  replay: "_s + commandLine(u"RANDOM_CASE=%1 "_s.arg(index), row) + u"\n  library answers:\n"_s;
    for (const Reply &reply : model.replies)
        note += u"    "_s + reply.asCode() + u'\n';
    return note;
}

// Which indexes a row runs: its count times the scale, or the one being
// replayed (an index found in a scaled run replays without the scale).
std::pair<int, int> indexRange(int count)
{
    if (onlyCase)
        return {*onlyCase, *onlyCase + 1};
    return {0, count * scale};
}

// What the power module step's first call answers in a row.
enum FirstCall { Drawn, Fails, Succeeds };

} // namespace

class TestRandomSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void stepsFollowTheModel_data();
    void stepsFollowTheModel();
    void sequenceFollowsTheModel_data();
    void sequenceFollowsTheModel();
};

void TestRandomSteps::initTestCase()
{
    // Random text makes Qt's font matching note, once per font and script,
    // that a fallback font lacks OpenType tables; those notes say nothing
    // about the program and would bury the figures.
    static const QtMessageHandler testLog = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!(type == QtWarningMsg && message.contains(u"OpenType support missing for")))
            testLog(type, context, message);
    });

    bool given = true;
    if (qEnvironmentVariableIsSet("RANDOM_SEED"))
        seed = qEnvironmentVariable("RANDOM_SEED").toUInt(&given);
    QVERIFY2(given, "RANDOM_SEED takes a whole number from 0 to 4294967295");
    if (qEnvironmentVariableIsSet("RANDOM_SCALE"))
        scale = qEnvironmentVariable("RANDOM_SCALE").toInt(&given);
    QVERIFY2(given && scale >= 1 && scale <= 100'000, "RANDOM_SCALE takes a whole number from 1 to 100000");
    if (qEnvironmentVariableIsSet("RANDOM_CASE"))
        onlyCase = qEnvironmentVariable("RANDOM_CASE").toInt(&given);
    QVERIFY2(given && onlyCase.value_or(0) >= 0, "RANDOM_CASE takes the index of a behaviour, 0 or more");

#if defined(Q_OS_WIN)
    // tests/windows/codepages.sh reads this line to know that the run
    // had the code page it was started for.
    qInfo("ANSI code page %u", AnsiCodePage::number());
#endif
    qInfo("random seed %u%s, scale %d; RANDOM_SEED=<n> draws other behaviours, RANDOM_SCALE=<n> tries n times as "
          "many",
          seed, seed == defaultSeed ? " (the default)" : "", scale);
    qInfo("replay this run: %s", qPrintable(commandLine(u"RANDOM_SCALE=%1 "_s.arg(scale))));
    runClock.start();
}

// A run that passed every row must have met every kind of answer the
// generator draws; otherwise the counts are too small to test what the
// generator was written for.
void TestRandomSteps::cleanupTestCase()
{
    qInfo("%d library behaviours tried in %.1f s (seed %u, scale %d)", behavioursTried,
          double(runClock.elapsed()) / 1000.0, seed, scale);
    if (onlyCase || rowsPassed < rowsInAll)
        return;
    QStringList missing;
    for (int kind = 0; kind < KindCount; ++kind) {
        if (kindsDrawn[kind] == 0)
            missing << QString::fromLatin1(kindNames[kind]);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(u"never drawn: "_s + missing.join(u", "_s)));
}

void TestRandomSteps::stepsFollowTheModel_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("behaviours");
    QTest::addColumn<int>("firstCall");

    // The buzzer step counts through a busy pause and the power module step
    // sleeps a second after a successful first call: one or two of those,
    // more for the rest, and most for the message step, whose text is the
    // richest answer the generator draws.
    constexpr int bulk = 20;
    for (int i = 0; i < int(StepModel::steps.size()); ++i) {
        const QString name = QString::fromUtf16(StepModel::steps[i].name);
        if (name == u"TestSetBuzzer") {
            QTest::newRow("TestSetBuzzer") << i << 2 << int(Drawn);
        } else if (name == u"TestPowerModule") {
            QTest::newRow("TestPowerModule, first call fails") << i << bulk << int(Fails);
            QTest::newRow("TestPowerModule, first call succeeds") << i << 1 << int(Succeeds);
        } else if (name == u"GetTextMessages") {
            QTest::newRow("GetTextMessages") << i << 3 * bulk << int(Drawn);
        } else {
            QTest::newRow(qPrintable(name)) << i << bulk << int(Drawn);
        }
    }
}

void TestRandomSteps::stepsFollowTheModel()
{
    QFETCH(int, step);
    QFETCH(int, behaviours);
    QFETCH(int, firstCall);
    const StepModel::Step &modelStep = StepModel::steps[static_cast<std::size_t>(step)];
    const QString row = QString::fromUtf8(QTest::currentDataTag());

    StepHarness harness;
    const auto [from, to] = indexRange(behaviours);
    Progress progress(to - from);
    for (int index = from; index < to; ++index) {
        softboard::reset();
        modHeader::WD_Open(modHeader::lngDevHandle);

        Draw draw(seed, row, index);
        StepModel::Run model(
            [&](const StepModel::Call &call) {
                Reply reply = draw.reply(call);
                if (call.function == SOFTBOARD_WD_GetSetPowerModule && call.args.at(1) == 2) {
                    if (firstCall == Succeeds)
                        reply.result = 0;
                    while (firstCall == Fails && reply.result == 0)
                        reply.result = draw.resultCode();
                }
                return reply;
            },
            modHeader::lngDevHandle);
        modelStep.model(model);
        for (const Reply &reply : model.replies)
            softboard::next(reply.function, reply.answer());

        const StepOutcome outcome = harness.run(modelStep.name);
        progress.tried(index - from + 1);

        QString report = differences(model, {outcome.added, outcome.lastStatus, outcome.calls});
        if (!outcome.screenShowsLog)
            report += u"  the step did not end with a refresh of the box\n"_s;
        if (!outcome.earlierTextKept)
            report += u"  the text before the step was changed\n"_s;
        if (!report.isEmpty()) {
            report = u"behaviour %1 of %2 differs from the model:\n"_s.arg(index).arg(row) + report
                     + replayNote(model, u"stepsFollowTheModel"_s, index);
            QFAIL(qPrintable(report));
        }
    }
    ++rowsPassed;
}

void TestRandomSteps::sequenceFollowsTheModel_data()
{
    QTest::addColumn<int>("behaviours");
    QTest::addColumn<bool>("opens");

    // A failed open ends the run after two calls, so those come cheap; a run
    // that opens goes through every step, the buzzer pause included.
    QTest::newRow("open fails") << 200 << false;
    QTest::newRow("complete run") << 2 << true;
}

void TestRandomSteps::sequenceFollowsTheModel()
{
    QFETCH(int, behaviours);
    QFETCH(bool, opens);
    const QString row = QString::fromUtf8(QTest::currentDataTag());

    Form1 form;
    const auto [from, to] = indexRange(behaviours);
    Progress progress(to - from);
    for (int index = from; index < to; ++index) {
        softboard::reset();
        Draw draw(seed, row, index);
        modHeader::lngDevHandle = draw.value();

        StepModel::Run model(
            [&](const StepModel::Call &call) {
                Reply reply = draw.reply(call);
                if (call.function == SOFTBOARD_WD_Open) {
                    if (opens)
                        reply.result = 0;
                    while (!opens && reply.result == 0)
                        reply.result = draw.resultCode();
                }
                return reply;
            },
            modHeader::lngDevHandle);
        StepModel::StartClick(model);
        for (const Reply &reply : model.replies)
            softboard::next(reply.function, reply.answer());

        Form1Probe::startButton(form).click();
        progress.tried(index - from + 1);

        QString report = differences(model, {Form1Probe::text(form), modHeader::lngLastStatus, softboard::trace()});
        if (modHeader::lngDevHandle != model.handle)
            report += u"  lngDevHandle expected %1, got %2\n"_s.arg(model.handle).arg(modHeader::lngDevHandle);
        if (!report.isEmpty()) {
            report = u"behaviour %1 of %2 differs from the model:\n"_s.arg(index).arg(row) + report
                     + replayNote(model, u"sequenceFollowsTheModel"_s, index);
            QFAIL(qPrintable(report));
        }
    }
    ++rowsPassed;
}

QTEST_MAIN(TestRandomSteps)
#include "tst_randomsteps.moc"
