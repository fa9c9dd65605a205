// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "bindingcall.h"

using namespace modHeader;

// Maps each SoftBoardFunction to its one WD_ call through modHeader. By-value arguments come from
// `a` and by-reference integers from `o.values`, each from slot 0 on in parameter order, and
// buffers come from `o.messages` or `o.codes`. Each case returns right after storing the call's
// result.
void callThroughBinding(SoftBoardFunction function, const std::array<std::int32_t, SOFTBOARD_MAX_ARGS> &a,
                        BindingOutputs &o, std::int32_t &result)
{
    // Short alias so every case reads its outputs as v[0], v[1], ...; slots a function does not
    // take are left untouched.
    auto &v = o.values;
    switch (function) {
    case SOFTBOARD_WD_GetDllVersion:
        result = WD_GetDllVersion(v[0]);
        return;
    case SOFTBOARD_WD_Open:
        result = WD_Open(v[0]);
        return;
    case SOFTBOARD_WD_GetComPortNum:
        result = WD_GetComPortNum(a[0], v[0]);
        return;
    case SOFTBOARD_WD_Close:
        result = WD_Close(a[0]);
        return;
    case SOFTBOARD_WD_GetErrorInfoMsg:
        // The only call with neither a by-value argument nor an integer output: both message
        // buffers, in order.
        result = WD_GetErrorInfoMsg(o.messages[0], o.messages[1]);
        return;
    case SOFTBOARD_WD_GetWDogType:
        result = WD_GetWDogType(a[0], v[0]);
        return;
    case SOFTBOARD_WD_GetDeviceInfo:
        result = WD_GetDeviceInfo(a[0], v[0], v[1], v[2], v[3], v[4]);
        return;
    case SOFTBOARD_WD_GetTempTickle:
        result = WD_GetTempTickle(a[0], v[0], v[1], v[2]);
        return;
    case SOFTBOARD_WD_SetPowerOnDlyTimes:
        result = WD_SetPowerOnDlyTimes(a[0], a[1], a[2], a[3], v[0]);
        return;
    case SOFTBOARD_WD_GetPowerOnDlyTimes:
        result = WD_GetPowerOnDlyTimes(a[0], v[0], v[1]);
        return;
    case SOFTBOARD_WD_SetWdogTimes:
        result = WD_SetWdogTimes(a[0], a[1], a[2], a[3]);
        return;
    case SOFTBOARD_WD_SetBuzzer:
        result = WD_SetBuzzer(a[0], a[1], a[2], a[3]);
        return;
    case SOFTBOARD_WD_GetWdogTimes:
        result = WD_GetWdogTimes(a[0], v[0], v[1], v[2], v[3]);
        return;
    case SOFTBOARD_WD_GetResetCount:
        result = WD_GetResetCount(a[0], a[1], v[0]);
        return;
    case SOFTBOARD_WD_GetSetNvTempOffset:
        result = WD_GetSetNvTempOffset(a[0], a[1], a[2], v[0]);
        return;
    case SOFTBOARD_WD_GetSetNvRelayPulse:
        result = WD_GetSetNvRelayPulse(a[0], a[1], a[2], v[0]);
        return;
    case SOFTBOARD_WD_GetSetNvUserCode:
        // codes[0] goes in as the new code, and codes[1] receives the reported one.
        result = WD_GetSetNvUserCode(a[0], a[1], o.codes[0], o.codes[1]);
        return;
    case SOFTBOARD_WD_EnableDisable:
        // a[1] is 32 bits but the parameter is 16: the cast keeps the low half, so -32768 passes
        // unchanged.
        result = WD_EnableDisable(a[0], static_cast<std::int16_t>(a[1]));
        return;
    case SOFTBOARD_WD_GetBuzzer:
        result = WD_GetBuzzer(a[0], v[0], v[1]);
        return;
    case SOFTBOARD_WD_EnableDisablePcReset:
        result = WD_EnableDisablePcReset(a[0], a[1], a[2], v[0]);
        return;
    case SOFTBOARD_WD_GetSetPowerModule:
        result = WD_GetSetPowerModule(a[0], a[1], v[0]);
        return;
    // A count, not a function; it and any value outside the enumerators reach the store below.
    case SOFTBOARD_FUNCTION_COUNT:
        break;
    }
    result = -1;
}
