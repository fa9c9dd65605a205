#include "bindingcall.h"

using namespace modHeader;

void callThroughBinding(SbFunction function, const std::array<std::int32_t, SB_MaxArgs> &a, BindingOutputs &o,
                        std::int32_t &result)
{
    auto &v = o.values;
    switch (function) {
    case SB_GetDllVersion:
        result = WD_GetDllVersion(v[0]);
        return;
    case SB_Open:
        result = WD_Open(v[0]);
        return;
    case SB_GetComPortNum:
        result = WD_GetComPortNum(a[0], v[0]);
        return;
    case SB_Close:
        result = WD_Close(a[0]);
        return;
    case SB_GetErrorInfoMsg:
        result = WD_GetErrorInfoMsg(o.messages[0], o.messages[1]);
        return;
    case SB_GetWDogType:
        result = WD_GetWDogType(a[0], v[0]);
        return;
    case SB_GetDeviceInfo:
        result = WD_GetDeviceInfo(a[0], v[0], v[1], v[2], v[3], v[4]);
        return;
    case SB_GetTempTickle:
        result = WD_GetTempTickle(a[0], v[0], v[1], v[2]);
        return;
    case SB_SetPowerOnDlyTimes:
        result = WD_SetPowerOnDlyTimes(a[0], a[1], a[2], a[3], v[0]);
        return;
    case SB_GetPowerOnDlyTimes:
        result = WD_GetPowerOnDlyTimes(a[0], v[0], v[1]);
        return;
    case SB_SetWdogTimes:
        result = WD_SetWdogTimes(a[0], a[1], a[2], a[3]);
        return;
    case SB_SetBuzzer:
        result = WD_SetBuzzer(a[0], a[1], a[2], a[3]);
        return;
    case SB_GetWdogTimes:
        result = WD_GetWdogTimes(a[0], v[0], v[1], v[2], v[3]);
        return;
    case SB_GetResetCount:
        result = WD_GetResetCount(a[0], a[1], v[0]);
        return;
    case SB_GetSetNvTempOffset:
        result = WD_GetSetNvTempOffset(a[0], a[1], a[2], v[0]);
        return;
    case SB_GetSetNvRelayPulse:
        result = WD_GetSetNvRelayPulse(a[0], a[1], a[2], v[0]);
        return;
    case SB_GetSetNvUserCode:
        result = WD_GetSetNvUserCode(a[0], a[1], o.codes[0], o.codes[1]);
        return;
    case SB_EnableDisable:
        result = WD_EnableDisable(a[0], static_cast<std::int16_t>(a[1]));
        return;
    case SB_GetBuzzer:
        result = WD_GetBuzzer(a[0], v[0], v[1]);
        return;
    case SB_EnableDisablePcReset:
        result = WD_EnableDisablePcReset(a[0], a[1], a[2], v[0]);
        return;
    case SB_GetSetPowerModule:
        result = WD_GetSetPowerModule(a[0], a[1], v[0]);
        return;
    case SB_FunctionCount:
        break;
    }
    result = -1;
}
