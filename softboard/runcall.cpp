// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "softboard/softboard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace softboard {
namespace {

std::size_t byteCount(std::int32_t size)
{
    return static_cast<std::size_t>(size);
}

SoftBoardCall arrivedCall(SoftBoardFunction function, const CallParameters &parameters)
{
    SoftBoardCall call{};
    call.function = function;
    call.argCount = parameters.argCount;
    for (std::int32_t i = 0; i < parameters.argCount; ++i)
        call.args[i] = parameters.args[i];
    call.valueCount = parameters.valueCount;
    for (std::int32_t i = 0; i < parameters.valueCount; ++i)
        call.valuesOnEntry[i] = *parameters.values[i];
    call.bufferCount = parameters.bufferCount;
    for (std::int32_t i = 0; i < parameters.bufferCount; ++i) {
        const Buffer &buffer = parameters.buffers[i];
        call.bufferSize[i] = buffer.size;
        std::memcpy(call.buffersOnEntry[i], buffer.bytes, byteCount(buffer.size));
    }
    return call;
}

// The mode as the integer the caller stored: a C caller can store any int in
// an enum field, and loading an out-of-range value as the C++ enum type is
// not allowed. Values other than SOFTBOARD_OUTPUT_SCRIPTED and
// SOFTBOARD_OUTPUT_UNTOUCHED mean SOFTBOARD_OUTPUT_BOARD_ANSWER.
int modeOf(const SoftBoardOutput &mode)
{
    int value = 0;
    std::memcpy(&value, &mode, sizeof value);
    return value;
}

// Lays `answer` over what the board wrote; `arrived` has the presets that
// SOFTBOARD_OUTPUT_UNTOUCHED puts back. Returns the call's result.
std::int32_t applyScript(const SoftBoardAnswer &answer, const SoftBoardCall &arrived,
                         const CallParameters &parameters, std::int32_t result)
{
    for (std::int32_t i = 0; i < parameters.valueCount; ++i) {
        if (modeOf(answer.valueMode[i]) == SOFTBOARD_OUTPUT_SCRIPTED)
            *parameters.values[i] = answer.value[i];
        else if (modeOf(answer.valueMode[i]) == SOFTBOARD_OUTPUT_UNTOUCHED)
            *parameters.values[i] = arrived.valuesOnEntry[i];
    }
    for (std::int32_t i = 0; i < parameters.bufferCount; ++i) {
        const Buffer &buffer = parameters.buffers[i];
        const int mode = modeOf(answer.bufferMode[i]);
        if (mode == SOFTBOARD_OUTPUT_SCRIPTED || mode == SOFTBOARD_OUTPUT_UNTOUCHED)
            std::memcpy(buffer.bytes, arrived.buffersOnEntry[i], byteCount(buffer.size));
        if (mode == SOFTBOARD_OUTPUT_SCRIPTED)
            std::memcpy(buffer.bytes, answer.bufferBytes[i],
                        byteCount(std::clamp(answer.bufferLength[i], 0, buffer.size)));
        // Behind the buffer: the caller's memory, not ours.
        std::memset(buffer.bytes + buffer.size, answer.overrunByte,
                    byteCount(std::clamp(answer.overrunBytes, 0, std::int32_t{SOFTBOARD_MAX_OVERRUN_BYTES})));
    }
    return answer.overrideResult != 0 ? answer.result : result;
}

// The line SOFTBOARD_TRACE=1 prints for a call that returned, e.g.
//   softboard: WD_GetComPortNum(1, &3) -> 0
// By-value arguments, then what the outputs hold after the call: &n for an
// integer, quoted text up to the zero for a message buffer (bytes outside
// printable ASCII as \xNN), hex bytes for a user code.
std::string traceLine(SoftBoardFunction function, const CallParameters &parameters, std::int32_t result)
{
    std::string line = std::string("softboard: ") + functionName(function) + '(';
    const auto separate = [&line] {
        if (line.back() != '(')
            line += ", ";
    };
    char piece[32];
    for (std::int32_t i = 0; i < parameters.argCount; ++i) {
        separate();
        std::snprintf(piece, sizeof piece, "%ld", static_cast<long>(parameters.args[i]));
        line += piece;
    }
    for (std::int32_t i = 0; i < parameters.valueCount; ++i) {
        separate();
        std::snprintf(piece, sizeof piece, "&%ld", static_cast<long>(*parameters.values[i]));
        line += piece;
    }
    for (std::int32_t b = 0; b < parameters.bufferCount; ++b) {
        const Buffer &buffer = parameters.buffers[b];
        separate();
        if (buffer.size == MessageBufferSize) {
            line += '"';
            for (std::int32_t i = 0; i < buffer.size && buffer.bytes[i] != 0; ++i) {
                const unsigned char byte = buffer.bytes[i];
                if (byte == '"' || byte == '\\')
                    line += '\\';
                if (byte >= 0x20 && byte < 0x7f) {
                    line += static_cast<char>(byte);
                } else {
                    std::snprintf(piece, sizeof piece, "\\x%02x", byte);
                    line += piece;
                }
            }
            line += '"';
        } else {
            line += '{';
            for (std::int32_t i = 0; i < buffer.size; ++i) {
                std::snprintf(piece, sizeof piece, i == 0 ? "%02x" : " %02x", buffer.bytes[i]);
                line += piece;
            }
            line += '}';
        }
    }
    std::snprintf(piece, sizeof piece, ") -> %ld\n", static_cast<long>(result));
    return line + piece;
}

} // namespace

std::int32_t runCall(SoftBoardFunction function, const CallParameters &parameters, BoardAnswer answer, void *context)
{
    SoftBoard &board = instance();
    SoftBoardCall call = arrivedCall(function, parameters);

    // The callback may script this call, reset the board or make calls of its own.
    if (const Callback callback = board.callbacks[function]; callback.function)
        callback.function(callback.context);

    const bool handleAccepted =
        parameters.argCount == 0 || (board.state.open && parameters.args[0] == State::Handle);
    call.result = handleAccepted ? answer(context) : SOFTBOARD_RESULT_NOT_OPEN;

    std::deque<SoftBoardAnswer> &queued = board.queued[function];
    if (!queued.empty()) {
        call.result = applyScript(queued.front(), call, parameters, call.result);
        queued.pop_front();
    } else if (const std::optional<SoftBoardAnswer> &every = board.every[function]) {
        call.result = applyScript(*every, call, parameters, call.result);
    }

    if (board.recordTrace)
        board.trace.push_back(call);
    if (board.printTrace) {
        // Written at once, so that it survives a process that ends abruptly right after the call.
        std::fputs(traceLine(function, parameters, call.result).c_str(), stderr);
        std::fflush(stderr);
    }
    return call.result;
}

} // namespace softboard
