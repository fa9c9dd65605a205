// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Inside the software board: the simulated board's state, what a test set up
// (scripts, callbacks, the trace), and runCall(), through which every WD_
// function answers.
#pragma once

#include "binding/devicelibrary.h"
#include "softboard/callshape.h"
#include "softboard/softboard_control.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <type_traits>
#include <vector>

// The WD_ functions the software board exports, declared from the device
// library's table with C linkage: a definition whose parameters differ from
// its row is a conflicting declaration of a C function, not an overload.
extern "C" {
#define SOFTBOARD_EXPORTED_FUNCTION(result, name, parameters) SOFTBOARD_EXPORT result WD_CALL name parameters;
WD_FUNCTIONS(SOFTBOARD_EXPORTED_FUNCTION)
#undef SOFTBOARD_EXPORTED_FUNCTION
}

namespace softboard {

// A message buffer: 256 bytes of text and the zero byte that ends them.
inline constexpr std::int32_t MessageBufferSize = WD_MESSAGE_BUFFER_BYTES;
// The board's user code.
inline constexpr std::int32_t UserCodeSize = WD_USER_CODE_BYTES;

// What the simulated board holds: set calls write it, get calls read it back.
struct State {
    // The handle WD_Open writes; the only one the other calls accept.
    static constexpr std::int32_t Handle = 1;

    bool open = false;
    bool openFails = false; // WD_Open finds no board
    std::int32_t comPort = 3;
    bool armed = false;
    bool enabled = true;
    std::int32_t countdownTime = 0;
    std::int32_t nvCountdownTime = 0;
    std::int32_t holdingRegisterTime = 0;
    std::int32_t powerOnDelayTime = 0;
    std::int32_t nvPowerOnDelayTime = 0;
    std::int32_t resetCount = 2;
    std::uint32_t tickleCount = 0; // unsigned so that it wraps instead of overflowing
    std::int32_t nvTempOffset = 0;
    std::int32_t nvRelayPulse = 0;
    std::array<unsigned char, UserCodeSize> nvUserCode{};
    std::int32_t buzzTime = 0;
    std::int32_t nvRebootBuzzerTime = 0;
    bool powerModuleOn = true;
};

struct Callback {
    SoftBoardCallback function = nullptr;
    void *context = nullptr;
};

// The one software board of the process.
struct SoftBoard {
    State state;
    std::array<std::deque<SoftBoardAnswer>, SOFTBOARD_FUNCTION_COUNT> queued{};
    std::array<std::optional<SoftBoardAnswer>, SOFTBOARD_FUNCTION_COUNT> every{};
    std::array<Callback, SOFTBOARD_FUNCTION_COUNT> callbacks{};
    std::vector<SoftBoardCall> trace;
    bool recordTrace = false; // from the first softboard_reset() on
    bool printTrace = false;  // SOFTBOARD_TRACE
};

// Created when the library loads, with SOFTBOARD_SCENARIO and
// SOFTBOARD_TRACE applied; never destroyed, so a call made while the process
// ends still finds it.
SoftBoard &instance();

const char *functionName(SoftBoardFunction function);

// The board's own answer to a call: writes the call's outputs and returns
// its result code.
using BoardAnswer = std::int32_t (*)(void *context);

// Runs one call of `function`: records how it arrived, runs the callback a
// test installed, lets the board answer (unless the call's handle is not the
// open board's: calls with values in take the handle first), lays a scripted
// answer over the outputs, records the result and prints the trace line.
std::int32_t runCall(SoftBoardFunction function, const CallParameters &parameters, BoardAnswer answer,
                     void *context);

// Runs the lambda that `context` points to: a BoardAnswer for runCall().
template <typename Lambda>
std::int32_t runAnswer(void *context)
{
    return (*static_cast<Lambda *>(context))();
}

template <SoftBoardFunction Function, typename Kinds = typename Row<Function>::Kinds>
struct Runner;

// Takes exactly the parameters of the function's row, in its order, then
// the board's answer as a lambda: a call handed any other parameters finds
// no matching operator() and does not compile.
template <SoftBoardFunction Function, typename... Kinds>
struct Runner<Function, void(Kinds...)> {
    template <typename Answer>
    std::int32_t operator()(typename Kinds::Type... parameters, Answer &&answer) const
    {
        return runCall(Function, Shape<void(Kinds...)>::sort(parameters...),
                       runAnswer<std::remove_reference_t<Answer>>, &answer);
    }
};

// call<SOFTBOARD_WD_x>(the function's parameters, [&] { the board's answer })
// runs a call of WD_x through runCall().
template <SoftBoardFunction Function>
inline constexpr Runner<Function> call{};

} // namespace softboard
