// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The software board's one instance, its start-up from the environment, and
// the exported test-control functions of softboard_control.h.
#include "softboard/softboard.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace softboard {
namespace {

// In the order of SoftBoardFunction: both come from the device library's table.
constexpr std::array<const char *, SOFTBOARD_FUNCTION_COUNT> functionNames{
#define SOFTBOARD_FUNCTION_NAME(result, name, parameters) #name,
    WD_FUNCTIONS(SOFTBOARD_FUNCTION_NAME)
#undef SOFTBOARD_FUNCTION_NAME
};

bool isFunction(SoftBoardFunction function)
{
    // Compared as an integer: a C caller may pass any int.
    const int value = static_cast<int>(function);
    return value >= 0 && value < SOFTBOARD_FUNCTION_COUNT;
}

std::string_view environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// Every call but WD_GetDllVersion and WD_Open fails and writes nothing.
void failEveryCallAfterOpen(SoftBoard &board)
{
    SoftBoardAnswer failure{};
    failure.overrideResult = 1;
    failure.result = SOFTBOARD_RESULT_NO_ANSWER;
    std::fill(std::begin(failure.valueMode), std::end(failure.valueMode), SOFTBOARD_OUTPUT_UNTOUCHED);
    std::fill(std::begin(failure.bufferMode), std::end(failure.bufferMode), SOFTBOARD_OUTPUT_UNTOUCHED);
    for (int function = 0; function < SOFTBOARD_FUNCTION_COUNT; ++function) {
        if (function != SOFTBOARD_WD_GetDllVersion && function != SOFTBOARD_WD_Open)
            board.every[static_cast<std::size_t>(function)] = failure;
    }
}

// The starting conditions named by SOFTBOARD_SCENARIO, so that the program
// can be tried against a failing or unusual board with no test code in the
// process. False for a name it does not know.
bool applyScenario(std::string_view name, SoftBoard &board)
{
    if (name == "open-fails")
        board.state.openFails = true;
    else if (name == "calls-fail-after-open")
        failEveryCallAfterOpen(board);
    else if (name == "no-com-port")
        board.state.comPort = 0;
    else if (name == "armed")
        board.state = State{.armed = true, .countdownTime = 600, .holdingRegisterTime = 600};
    else if (!name.empty())
        return false;
    return true;
}

// Back to the default board, then the environment applied.
void startOver(SoftBoard &board)
{
    board.state = State();
    for (auto &queued : board.queued)
        queued.clear();
    board.every.fill(std::nullopt);
    board.callbacks.fill(Callback{});
    board.trace.clear();

    const std::string_view traceSetting = environment("SOFTBOARD_TRACE");
    board.printTrace = !traceSetting.empty() && traceSetting != "0";

    const std::string_view scenario = environment("SOFTBOARD_SCENARIO");
    if (!applyScenario(scenario, board)) {
        // Not "softboard: ...": that prefix starts the trace lines.
        std::fprintf(stderr, "softboard warning: unknown SOFTBOARD_SCENARIO \"%.*s\", using the default board\n",
                     static_cast<int>(std::min<std::size_t>(scenario.size(), 200)), scenario.data());
        std::fflush(stderr);
    }
}

// Reads the environment when the library loads rather than at the first
// call, so that the settings in force when the program started are used.
[[maybe_unused]] const bool environmentReadAtLoad = (instance(), true);

} // namespace

SoftBoard &instance()
{
    static SoftBoard *const theInstance = [] {
        auto *created = new SoftBoard;
        startOver(*created);
        return created;
    }();
    return *theInstance;
}

const char *functionName(SoftBoardFunction function)
{
    return isFunction(function) ? functionNames[function] : "";
}

} // namespace softboard

using softboard::isFunction;
using softboard::instance;

extern "C" {

SOFTBOARD_EXPORT void softboard_reset(void)
{
    softboard::startOver(instance());
    instance().recordTrace = true;
}

SOFTBOARD_EXPORT void softboard_script_next(SoftBoardFunction function, const SoftBoardAnswer *answer)
{
    if (isFunction(function) && answer)
        instance().queued[function].push_back(*answer);
}

SOFTBOARD_EXPORT void softboard_script_every(SoftBoardFunction function, const SoftBoardAnswer *answer)
{
    if (isFunction(function))
        instance().every[function] = answer ? std::optional(*answer) : std::nullopt;
}

SOFTBOARD_EXPORT void softboard_on_call(SoftBoardFunction function, SoftBoardCallback callback, void *context)
{
    if (isFunction(function))
        instance().callbacks[function] = callback ? softboard::Callback{callback, context} : softboard::Callback{};
}

SOFTBOARD_EXPORT int32_t softboard_trace_count(void)
{
    return static_cast<int32_t>(instance().trace.size());
}

SOFTBOARD_EXPORT int32_t softboard_trace_get(int32_t index, SoftBoardCall *call)
{
    const std::vector<SoftBoardCall> &trace = instance().trace;
    if (!call || index < 0 || static_cast<std::size_t>(index) >= trace.size())
        return -1;
    *call = trace[static_cast<std::size_t>(index)];
    return 0;
}

SOFTBOARD_EXPORT const char *softboard_function_name(SoftBoardFunction function)
{
    return softboard::functionName(function);
}

} // extern "C"
