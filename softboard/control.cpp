// The software board's one instance, its start-up from the environment, and
// the exported test-control functions of softboard_control.h.
#include "softboard/softboard.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace softboard {
namespace {

constexpr std::array<const char *, SB_FunctionCount> functionNames{
    "WD_GetDllVersion",      "WD_Open",           "WD_GetComPortNum",        "WD_Close",
    "WD_GetErrorInfoMsg",    "WD_GetWDogType",    "WD_GetDeviceInfo",        "WD_GetTempTickle",
    "WD_SetPowerOnDlyTimes", "WD_GetPowerOnDlyTimes", "WD_SetWdogTimes",     "WD_SetBuzzer",
    "WD_GetWdogTimes",       "WD_GetResetCount",  "WD_GetSetNvTempOffset",   "WD_GetSetNvRelayPulse",
    "WD_GetSetNvUserCode",   "WD_EnableDisable",  "WD_GetBuzzer",            "WD_EnableDisablePcReset",
    "WD_GetSetPowerModule",
};

bool isFunction(SbFunction function)
{
    // Compared as an integer: a C caller may pass any int.
    const int value = static_cast<int>(function);
    return value >= 0 && value < SB_FunctionCount;
}

std::string_view environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// Every call but WD_GetDllVersion and WD_Open fails and writes nothing.
void failEveryCallAfterOpen(SoftBoard &sb)
{
    SbAnswer failure{};
    failure.overrideResult = 1;
    failure.result = SB_ResultNoAnswer;
    std::fill(std::begin(failure.valueMode), std::end(failure.valueMode), SB_Untouched);
    std::fill(std::begin(failure.bufferMode), std::end(failure.bufferMode), SB_Untouched);
    for (int function = 0; function < SB_FunctionCount; ++function) {
        if (function != SB_GetDllVersion && function != SB_Open)
            sb.every[static_cast<std::size_t>(function)] = failure;
    }
}

// The starting conditions named by SOFTBOARD_SCENARIO, so that the program
// can be tried against a failing or unusual board with no test code in the
// process. False for a name it does not know.
bool applyScenario(std::string_view name, SoftBoard &sb)
{
    if (name == "open-fails")
        sb.board.openFails = true;
    else if (name == "calls-fail-after-open")
        failEveryCallAfterOpen(sb);
    else if (name == "no-com-port")
        sb.board.comPort = 0;
    else if (name == "armed")
        sb.board = Board{.armed = true, .countdownTime = 600, .holdingRegisterTime = 600};
    else if (!name.empty())
        return false;
    return true;
}

// Back to the default board, then the environment applied.
void startOver(SoftBoard &sb)
{
    sb.board = Board();
    for (auto &queued : sb.queued)
        queued.clear();
    sb.every.fill(std::nullopt);
    sb.callbacks.fill(Callback{});
    sb.trace.clear();

    const std::string_view traceSetting = environment("SOFTBOARD_TRACE");
    sb.printTrace = !traceSetting.empty() && traceSetting != "0";

    const std::string_view scenario = environment("SOFTBOARD_SCENARIO");
    if (!applyScenario(scenario, sb)) {
        // Not "softboard: ...": that prefix starts the trace lines.
        std::fprintf(stderr, "softboard warning: unknown SOFTBOARD_SCENARIO \"%.*s\", using the default board\n",
                     static_cast<int>(std::min<std::size_t>(scenario.size(), 200)), scenario.data());
        std::fflush(stderr);
    }
}

// Reads the environment when the library loads rather than at the first
// call, so that the settings in force when the program started are used.
[[maybe_unused]] const bool environmentReadAtLoad = (softBoard(), true);

} // namespace

SoftBoard &softBoard()
{
    static SoftBoard *const theBoard = [] {
        auto *created = new SoftBoard;
        startOver(*created);
        return created;
    }();
    return *theBoard;
}

const char *functionName(SbFunction function)
{
    return isFunction(function) ? functionNames[function] : "";
}

} // namespace softboard

using softboard::isFunction;
using softboard::softBoard;

extern "C" {

SOFTBOARD_EXPORT void softboard_reset(void)
{
    softboard::startOver(softBoard());
    softBoard().recordTrace = true;
}

SOFTBOARD_EXPORT void softboard_script_next(SbFunction function, const SbAnswer *answer)
{
    if (isFunction(function) && answer)
        softBoard().queued[function].push_back(*answer);
}

SOFTBOARD_EXPORT void softboard_script_every(SbFunction function, const SbAnswer *answer)
{
    if (isFunction(function))
        softBoard().every[function] = answer ? std::optional(*answer) : std::nullopt;
}

SOFTBOARD_EXPORT void softboard_on_call(SbFunction function, SbCallback callback, void *context)
{
    if (isFunction(function))
        softBoard().callbacks[function] = callback ? softboard::Callback{callback, context} : softboard::Callback{};
}

SOFTBOARD_EXPORT int32_t softboard_trace_count(void)
{
    return static_cast<int32_t>(softBoard().trace.size());
}

SOFTBOARD_EXPORT int32_t softboard_trace_get(int32_t index, SbCall *call)
{
    const std::vector<SbCall> &trace = softBoard().trace;
    if (!call || index < 0 || static_cast<std::size_t>(index) >= trace.size())
        return -1;
    *call = trace[static_cast<std::size_t>(index)];
    return 0;
}

SOFTBOARD_EXPORT const char *softboard_function_name(SbFunction function)
{
    return softboard::functionName(function);
}

} // extern "C"
