// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "softboardscript.h"

#include <algorithm>
#include <utility>

namespace softboard {

// Turns on overrideResult so that the board returns `code` in place of its own result; like every
// setter here it returns the same Answer, so the pieces chain.
Answer &Answer::result(std::int32_t code)
{
    m_raw.overrideResult = 1;
    m_raw.result = code;
    return *this;
}

// Scripts by-reference integer `index` to receive `written`; Reply::answer calls this only for
// indexes below SOFTBOARD_MAX_VALUES.
Answer &Answer::value(int index, std::int32_t written)
{
    m_raw.valueMode[index] = SOFTBOARD_OUTPUT_SCRIPTED;
    m_raw.value[index] = written;
    return *this;
}

Answer &Answer::untouched(int index)
{
    m_raw.valueMode[index] = SOFTBOARD_OUTPUT_UNTOUCHED;
    return *this;
}

// Sets every integer and buffer mode to untouched, so a value() or bytes() called after it scripts
// just that one output again; Reply::answer relies on this order.
Answer &Answer::nothingWritten()
{
    std::fill(std::begin(m_raw.valueMode), std::end(m_raw.valueMode), SOFTBOARD_OUTPUT_UNTOUCHED);
    std::fill(std::begin(m_raw.bufferMode), std::end(m_raw.bufferMode), SOFTBOARD_OUTPUT_UNTOUCHED);
    return *this;
}

// Input longer than SOFTBOARD_BUFFER_BYTES is cut to that length, and the length is stored so that
// only that many bytes are scripted from the buffer's start.
Answer &Answer::bytes(int buffer, const QByteArray &written)
{
    const auto length = std::min<qsizetype>(written.size(), SOFTBOARD_BUFFER_BYTES);
    m_raw.bufferMode[buffer] = SOFTBOARD_OUTPUT_SCRIPTED;
    m_raw.bufferLength[buffer] = static_cast<std::int32_t>(length);
    std::copy_n(written.constData(), length, m_raw.bufferBytes[buffer]);
    return *this;
}

Answer &Answer::overrun(int count, unsigned char byte)
{
    m_raw.overrunBytes = count;
    m_raw.overrunByte = byte;
    return *this;
}

void reset()
{
    softboard_reset();
}

void next(SoftBoardFunction function, const Answer &answer)
{
    softboard_script_next(function, answer.raw());
}

void every(SoftBoardFunction function, const Answer &answer)
{
    softboard_script_every(function, answer.raw());
}

// Sizes the vector from the board's current count, then copies each entry by index, oldest first.
std::vector<SoftBoardCall> trace()
{
    std::vector<SoftBoardCall> calls(static_cast<std::size_t>(softboard_trace_count()));
    for (std::size_t i = 0; i < calls.size(); ++i)
        softboard_trace_get(static_cast<std::int32_t>(i), &calls[i]);
    return calls;
}

// Keeps the whole trace's order and drops every call of another function.
std::vector<SoftBoardCall> callsOf(SoftBoardFunction function)
{
    std::vector<SoftBoardCall> calls = trace();
    std::erase_if(calls, [function](const SoftBoardCall &call) { return call.function != function; });
    return calls;
}

OnCall::OnCall(SoftBoardFunction function, std::function<void()> action)
    : m_function(function)
    , m_action(std::move(action))
{
    // The captureless lambda converts to a plain function pointer, and the board gets the address
    // of m_action as its context; that address must not change, which is why OnCall can be neither
    // copied nor moved.
    softboard_on_call(
        m_function, [](void *context) { (*static_cast<std::function<void()> *>(context))(); }, &m_action);
}

OnCall::~OnCall()
{
    // Unregisters with null callback and context, so the board cannot reach m_action after it is
    // destroyed.
    softboard_on_call(m_function, nullptr, nullptr);
}

QStringList calledFunctions()
{
    return names(trace());
}

QStringList names(const std::vector<SoftBoardCall> &calls)
{
    QStringList result;
    for (const SoftBoardCall &call : calls)
        result << name(call.function);
    return result;
}

QList<int> argsOf(const SoftBoardCall &call)
{
    return QList<int>(call.args, call.args + call.argCount);
}

QList<int> presetsOf(const SoftBoardCall &call)
{
    return QList<int>(call.valuesOnEntry, call.valuesOnEntry + call.valueCount);
}

QByteArray bufferOf(const SoftBoardCall &call, int buffer)
{
    // Buffer `buffer` as it stood on entry, bufferSize[buffer] bytes long.
    return QByteArray(reinterpret_cast<const char *>(call.buffersOnEntry[buffer]), call.bufferSize[buffer]);
}

QString name(SoftBoardFunction function)
{
    return QString::fromLatin1(softboard_function_name(function));
}

} // namespace softboard
