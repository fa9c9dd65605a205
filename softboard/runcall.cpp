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

SoftBoardCall arrivedCall(SoftBoardFunction function, std::initializer_list<std::int32_t> args,
                   std::initializer_list<std::int32_t *> values, std::initializer_list<unsigned char *> buffers,
                   std::int32_t bufferSize)
{
    SoftBoardCall call{};
    call.function = function;
    call.argCount = static_cast<std::int32_t>(args.size());
    std::copy(args.begin(), args.end(), call.args);
    call.valueCount = static_cast<std::int32_t>(values.size());
    std::transform(values.begin(), values.end(), call.valuesOnEntry, [](const std::int32_t *value) { return *value; });
    call.bufferCount = static_cast<std::int32_t>(buffers.size());
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        call.bufferSize[i] = bufferSize;
        std::memcpy(call.buffersOnEntry[i], buffers.begin()[i], byteCount(bufferSize));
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
                         std::initializer_list<std::int32_t *> values, std::initializer_list<unsigned char *> buffers,
                         std::int32_t bufferSize, std::int32_t result)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (modeOf(answer.valueMode[i]) == SOFTBOARD_OUTPUT_SCRIPTED)
            *values.begin()[i] = answer.value[i];
        else if (modeOf(answer.valueMode[i]) == SOFTBOARD_OUTPUT_UNTOUCHED)
            *values.begin()[i] = arrived.valuesOnEntry[i];
    }
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        unsigned char *buffer = buffers.begin()[i];
        const int mode = modeOf(answer.bufferMode[i]);
        if (mode == SOFTBOARD_OUTPUT_SCRIPTED || mode == SOFTBOARD_OUTPUT_UNTOUCHED)
            std::memcpy(buffer, arrived.buffersOnEntry[i], byteCount(bufferSize));
        if (mode == SOFTBOARD_OUTPUT_SCRIPTED)
            std::memcpy(buffer, answer.bufferBytes[i], byteCount(std::clamp(answer.bufferLength[i], 0, bufferSize)));
        // Behind the buffer: the caller's memory, not ours.
        std::memset(buffer + bufferSize, answer.overrunByte,
                    byteCount(std::clamp(answer.overrunBytes, 0, std::int32_t{SOFTBOARD_MAX_OVERRUN_BYTES})));
    }
    return answer.overrideResult != 0 ? answer.result : result;
}

// The line SOFTBOARD_TRACE=1 prints for a call that returned, e.g.
//   softboard: WD_GetComPortNum(1, &3) -> 0
// By-value arguments, then what the outputs hold after the call: &n for an
// integer, quoted text up to the zero for a message buffer (bytes outside
// printable ASCII as \xNN), hex bytes for a user code.
std::string traceLine(SoftBoardFunction function, std::initializer_list<std::int32_t> args,
                      std::initializer_list<std::int32_t *> values, std::initializer_list<unsigned char *> buffers,
                      std::int32_t bufferSize, std::int32_t result)
{
    std::string line = std::string("softboard: ") + functionName(function) + '(';
    const auto separate = [&line] {
        if (line.back() != '(')
            line += ", ";
    };
    char piece[32];
    for (const std::int32_t arg : args) {
        separate();
        std::snprintf(piece, sizeof piece, "%ld", static_cast<long>(arg));
        line += piece;
    }
    for (const std::int32_t *value : values) {
        separate();
        std::snprintf(piece, sizeof piece, "&%ld", static_cast<long>(*value));
        line += piece;
    }
    for (const unsigned char *buffer : buffers) {
        separate();
        if (bufferSize == MessageBufferSize) {
            line += '"';
            for (std::int32_t i = 0; i < bufferSize && buffer[i] != 0; ++i) {
                const unsigned char byte = buffer[i];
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
            for (std::int32_t i = 0; i < bufferSize; ++i) {
                std::snprintf(piece, sizeof piece, i == 0 ? "%02x" : " %02x", buffer[i]);
                line += piece;
            }
            line += '}';
        }
    }
    std::snprintf(piece, sizeof piece, ") -> %ld\n", static_cast<long>(result));
    return line + piece;
}

} // namespace

std::int32_t runCall(SoftBoardFunction function, std::initializer_list<std::int32_t> args,
                     std::initializer_list<std::int32_t *> values, std::initializer_list<unsigned char *> buffers,
                     std::int32_t bufferSize, BoardAnswer answer, void *context)
{
    SoftBoard &board = instance();
    SoftBoardCall call = arrivedCall(function, args, values, buffers, bufferSize);

    // The callback may script this call, reset the board or make calls of its own.
    if (const Callback callback = board.callbacks[function]; callback.function)
        callback.function(callback.context);

    const bool handleAccepted = args.size() == 0 || (board.state.open && *args.begin() == State::Handle);
    call.result = handleAccepted ? answer(context) : SOFTBOARD_RESULT_NOT_OPEN;

    std::deque<SoftBoardAnswer> &queued = board.queued[function];
    if (!queued.empty()) {
        call.result = applyScript(queued.front(), call, values, buffers, bufferSize, call.result);
        queued.pop_front();
    } else if (const std::optional<SoftBoardAnswer> &every = board.every[function]) {
        call.result = applyScript(*every, call, values, buffers, bufferSize, call.result);
    }

    if (board.recordTrace)
        board.trace.push_back(call);
    if (board.printTrace) {
        // Written at once, so that it survives a process that ends abruptly right after the call.
        std::fputs(traceLine(function, args, values, buffers, bufferSize, call.result).c_str(), stderr);
        std::fflush(stderr);
    }
    return call.result;
}

} // namespace softboard
