// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Calls each of the device library's 21 functions once through the program's
// binding (modHeader) against the software board, and checks both ends of
// every call: what arrived in the library (the board's trace: the by-value
// arguments, the presets of the outputs and the bytes of the buffers on
// entry, and the result it returned), and what the program holds afterwards
// (the result, every output, and the buffers' margins left alone).
//
// Every slot of every call carries a value of its own, so an argument that
// lands in the wrong slot, loses its sign or its upper half, or a stack that
// a calling-convention mismatch leaves wrong, shows as a failed check or a
// crash. No Qt: it builds wherever the binding and the software board do,
// 64-bit Windows included. Prints one summary line,
//   callcheck: <n> checks, all passed
// or the failed checks and their count, and exits non-zero on any failure.
#include "bindingcall.h"
#include "softboardcontrol.h"

#include "binding/libraryloader.h"
#include "binding/modheader.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

using namespace modHeader;

namespace {

// The buffers a function takes: none, the two message buffers (both
// written), or the two user codes (the new code read, the reported one
// written).
enum class Buffers { None, Messages, UserCodes };

// One function's parameters: by-value arguments (the handle first), then
// by-reference 32-bit integers, then buffers.
struct Shape {
    SoftBoardFunction function;
    int args;
    int values;
    Buffers buffers;
};

constexpr std::array<Shape, SOFTBOARD_FUNCTION_COUNT> shapes{{
    {SOFTBOARD_WD_GetDllVersion, 0, 1, Buffers::None},
    {SOFTBOARD_WD_Open, 0, 1, Buffers::None},
    {SOFTBOARD_WD_GetComPortNum, 1, 1, Buffers::None},
    {SOFTBOARD_WD_Close, 1, 0, Buffers::None},
    {SOFTBOARD_WD_GetErrorInfoMsg, 0, 0, Buffers::Messages},
    {SOFTBOARD_WD_GetWDogType, 1, 1, Buffers::None},
    {SOFTBOARD_WD_GetDeviceInfo, 1, 5, Buffers::None},
    {SOFTBOARD_WD_GetTempTickle, 1, 3, Buffers::None},
    {SOFTBOARD_WD_SetPowerOnDlyTimes, 4, 1, Buffers::None},
    {SOFTBOARD_WD_GetPowerOnDlyTimes, 1, 2, Buffers::None},
    {SOFTBOARD_WD_SetWdogTimes, 4, 0, Buffers::None},
    {SOFTBOARD_WD_SetBuzzer, 4, 0, Buffers::None},
    {SOFTBOARD_WD_GetWdogTimes, 1, 4, Buffers::None},
    {SOFTBOARD_WD_GetResetCount, 2, 1, Buffers::None},
    {SOFTBOARD_WD_GetSetNvTempOffset, 3, 1, Buffers::None},
    {SOFTBOARD_WD_GetSetNvRelayPulse, 3, 1, Buffers::None},
    {SOFTBOARD_WD_GetSetNvUserCode, 2, 0, Buffers::UserCodes},
    {SOFTBOARD_WD_EnableDisable, 2, 0, Buffers::None},
    {SOFTBOARD_WD_GetBuzzer, 1, 2, Buffers::None},
    {SOFTBOARD_WD_EnableDisablePcReset, 3, 1, Buffers::None},
    {SOFTBOARD_WD_GetSetPowerModule, 2, 1, Buffers::None},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (shapes[i].function != static_cast<SoftBoardFunction>(i))
                return false;
        }
        return true;
    }(),
    "one shape per function, in the order of SoftBoardFunction");

// A 32-bit value of its own for each kind of slot, function and slot number:
// the kind in the top byte, the function in the next, the slot in the third;
// no byte is zero, and odd slots flip the sign bit.
enum Kind : std::uint32_t { Argument = 0xA1, Preset = 0xC3, Written = 0xE5, Result = 0x96 };

std::int32_t distinct(Kind kind, SoftBoardFunction function, int slot)
{
    std::uint32_t value = kind << 24 | (0x10u + function) << 16 | (0x20u + slot) << 8 | 0x5Bu;
    if (slot % 2)
        value ^= 0x80000000u;
    return static_cast<std::int32_t>(value);
}

// WD_EnableDisable's second argument is 16 bits wide: a negative one, to see
// its sign survive.
std::int16_t distinct16(SoftBoardFunction function)
{
    return static_cast<std::int16_t>(0x8000u | (0x10u + function) << 8 | 0x5Bu);
}

// Bytes of their own for buffer `buffer` of `function`: a preset, and what the
// board writes (differing from the preset at every position).
unsigned char presetByte(SoftBoardFunction function, int buffer, std::size_t position)
{
    return static_cast<unsigned char>(0x11 + 37 * position + 13 * buffer + function);
}

unsigned char writtenByte(SoftBoardFunction function, int buffer, std::size_t position)
{
    return presetByte(function, buffer, position) ^ 0xA5;
}

template <typename Buffer>
void presetBuffers(std::array<Buffer, 2> &buffers, SoftBoardFunction function)
{
    for (int b = 0; b < 2; ++b) {
        for (std::size_t i = 0; i < buffers[b].size(); ++i)
            buffers[b][i] = static_cast<typename Buffer::value_type>(presetByte(function, b, i));
    }
}

// Every byte of the program's side of a call preset.
void preset(BindingOutputs &outputs, SoftBoardFunction function)
{
    for (int i = 0; i < SOFTBOARD_MAX_VALUES; ++i)
        outputs.values[i] = distinct(Preset, function, i);
    presetBuffers(outputs.messages, function);
    presetBuffers(outputs.codes, function);
}

class Checks
{
public:
    explicit Checks(const SoftBoardControl &board) : m_board(board) {}

    // Counts one check; prints it when it failed.
    void expect(SoftBoardFunction function, const std::string &what, std::int64_t actual, std::int64_t expected)
    {
        ++m_count;
        if (actual == expected)
            return;
        ++m_failed;
        // Every value compared is 32 bits wide (or a byte): its hex is its 32 bits.
        std::printf("callcheck: %s: %s is %lld (0x%08lx), expected %lld (0x%08lx)\n", m_board.functionName(function),
                    what.c_str(), static_cast<long long>(actual),
                    static_cast<unsigned long>(static_cast<std::uint32_t>(actual)), static_cast<long long>(expected),
                    static_cast<unsigned long>(static_cast<std::uint32_t>(expected)));
    }

    // Compares `size` bytes; prints the first that differs.
    void expectBytes(SoftBoardFunction function, const std::string &what, const unsigned char *actual,
                     const unsigned char *expected, std::size_t size)
    {
        std::size_t position = 0;
        while (position < size && actual[position] == expected[position])
            ++position;
        expect(function, what + (position < size ? " byte " + std::to_string(position) : std::string()),
               position < size ? actual[position] : 0, position < size ? expected[position] : 0);
    }

    int count() const { return m_count; }
    int failed() const { return m_failed; }

private:
    const SoftBoardControl &m_board;
    int m_count = 0;
    int m_failed = 0;
};

std::size_t bufferSize(Buffers buffers)
{
    switch (buffers) {
    case Buffers::Messages:
        return MessageTextBytes + 1;
    case Buffers::UserCodes:
        return UserCodeBytes;
    case Buffers::None:
        break;
    }
    return 0;
}

// Which of a function's two buffers the board writes.
bool bufferWritten(Buffers buffers, int buffer)
{
    return buffers == Buffers::Messages || (buffers == Buffers::UserCodes && buffer == 1);
}

// The bytes of buffer `buffer` on the program's side, margin included.
const unsigned char *bufferBytes(const BindingOutputs &outputs, Buffers buffers, int buffer)
{
    if (buffers == Buffers::Messages)
        return reinterpret_cast<const unsigned char *>(outputs.messages[buffer].data());
    return outputs.codes[buffer].data();
}

// Every value written and every result of `shape`'s call, for the board to answer with.
SoftBoardAnswer scriptedAnswer(const Shape &shape)
{
    SoftBoardAnswer answer{};
    answer.overrideResult = 1;
    answer.result = distinct(Result, shape.function, 0);
    for (int i = 0; i < shape.values; ++i) {
        answer.valueMode[i] = SOFTBOARD_OUTPUT_SCRIPTED;
        answer.value[i] = distinct(Written, shape.function, i);
    }
    const std::size_t size = bufferSize(shape.buffers);
    for (int b = 0; b < SOFTBOARD_MAX_BUFFERS; ++b) {
        if (!bufferWritten(shape.buffers, b))
            continue;
        answer.bufferMode[b] = SOFTBOARD_OUTPUT_SCRIPTED;
        answer.bufferLength[b] = static_cast<std::int32_t>(size);
        for (std::size_t i = 0; i < size; ++i)
            answer.bufferBytes[b][i] = writtenByte(shape.function, b, i);
    }
    return answer;
}

// One call of `shape`'s function with values of its own, checked at both ends.
void checkCall(const Shape &shape, const SoftBoardControl &board, Checks &checks)
{
    const SoftBoardFunction f = shape.function;
    std::array<std::int32_t, SOFTBOARD_MAX_ARGS> args{};
    for (int i = 0; i < shape.args; ++i)
        args[i] = distinct(Argument, f, i);
    if (f == SOFTBOARD_WD_EnableDisable)
        args[1] = distinct16(f);
    const SoftBoardAnswer answer = scriptedAnswer(shape);
    const auto outputs = std::make_unique<BindingOutputs>();
    preset(*outputs, f);
    const BindingOutputs before = *outputs;

    board.reset();
    board.scriptNext(f, &answer);
    std::int32_t result = 0;
    callThroughBinding(f, args, *outputs, result);

    // In the library, as the call arrived.
    checks.expect(f, "calls arrived", board.traceCount(), 1);
    SoftBoardCall arrived{};
    if (board.traceGet(0, &arrived) != 0)
        return;
    checks.expect(f, "function arrived", arrived.function, f);
    checks.expect(f, "argument count", arrived.argCount, shape.args);
    for (int i = 0; i < shape.args && i < SOFTBOARD_MAX_ARGS; ++i)
        checks.expect(f, "argument " + std::to_string(i) + " as it arrived", arrived.args[i], args[i]);
    checks.expect(f, "output count", arrived.valueCount, shape.values);
    for (int i = 0; i < shape.values && i < SOFTBOARD_MAX_VALUES; ++i)
        checks.expect(f, "output " + std::to_string(i) + " on entry", arrived.valuesOnEntry[i], before.values[i]);
    const std::size_t size = bufferSize(shape.buffers);
    const int bufferCount = shape.buffers == Buffers::None ? 0 : 2;
    checks.expect(f, "buffer count", arrived.bufferCount, bufferCount);
    for (int b = 0; b < bufferCount && b < arrived.bufferCount; ++b) {
        const std::string name = "buffer " + std::to_string(b);
        checks.expect(f, name + " size", arrived.bufferSize[b], static_cast<std::int64_t>(size));
        checks.expectBytes(f, name + " on entry", arrived.buffersOnEntry[b], bufferBytes(before, shape.buffers, b),
                           size);
    }
    checks.expect(f, "result the library returned", arrived.result, answer.result);

    // In the program, after the call.
    checks.expect(f, "result the program got", result, answer.result);
    for (int i = 0; i < SOFTBOARD_MAX_VALUES; ++i) {
        const bool written = i < shape.values;
        checks.expect(f, "output " + std::to_string(i) + (written ? " the program got" : " (not passed) afterwards"),
                      outputs->values[i], written ? answer.value[i] : before.values[i]);
    }
    for (int b = 0; b < bufferCount; ++b) {
        const std::string name = "buffer " + std::to_string(b);
        const unsigned char *got = bufferBytes(*outputs, shape.buffers, b);
        const unsigned char *preset = bufferBytes(before, shape.buffers, b);
        checks.expectBytes(f, name + (bufferWritten(shape.buffers, b) ? " the program got" : " afterwards"), got,
                           bufferWritten(shape.buffers, b) ? answer.bufferBytes[b] : preset, size);
        checks.expectBytes(f, name + " margin afterwards", got + size, preset + size, OverrunMargin);
    }
}

} // namespace

int main(int /*argc*/, char *argv[])
{
    // As the program does: the working folder out of the library search.
    modHeader::restrictLibrarySearch(argv);
    const SoftBoardControl board = softboardControl();
    Checks checks(board);
    for (const Shape &shape : shapes)
        checkCall(shape, board, checks);

    if (checks.failed() == 0)
        std::printf("callcheck: %d checks, all passed\n", checks.count());
    else
        std::printf("callcheck: %d checks, %d failed\n", checks.count(), checks.failed());
    std::fflush(stdout);
    return checks.failed() == 0 ? 0 : 1;
}
