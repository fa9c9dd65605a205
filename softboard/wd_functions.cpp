// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The exported WD_ functions, each with the simulated board's own answer:
// what a set call stores, a get call reads back. The watchdog is armed by
// WD_SetWdogTimes with a time and the arming flag; an armed watchdog refuses a
// new power-on delay; a PC reset request is accepted (in seconds) only while
// the watchdog is armed and enabled; the power module reports its prior state.
//
// Built twice: SOFTBOARD_WITHOUT_GETBUZZER leaves WD_GetBuzzer out, giving a
// library that lacks one function in the middle of the program's sequence.
// Each is declared, exported and given its calling convention by softboard.h,
// from the device library's table, and hands its parameters to call<>, which
// takes exactly those of the function's row (callshape.h).
#include "softboard/softboard.h"

#include <algorithm>
#include <cstring>

using softboard::State;
using softboard::call;
using softboard::MessageBufferSize;
using softboard::UserCodeSize;

namespace {

// What the board always answers.
namespace fixed {
constexpr std::int32_t DllVersionWord = 0x02030107; // type 2, version 3.1.7
constexpr std::int32_t BoardType = 5;
constexpr std::int32_t DipSwitch = 0x3;
constexpr std::int32_t FirmwareVersion = 0x0203; // reads 2.3
constexpr std::int32_t DipSwitchTime = 120;
constexpr std::int32_t Degrees = 25;
constexpr std::int32_t HalfDegreeFlag = 1;
constexpr const char *ErrorText = "No error";
constexpr const char *InfoText = "Software board: simulated watchdog, no hardware attached";
} // namespace fixed

// Status bits of WD_GetDeviceInfo.
constexpr std::int32_t StatusArmed = 1 << 0;
constexpr std::int32_t StatusDisabled = 1 << 3;
// Answer bit of WD_SetPowerOnDlyTimes: refused, the watchdog is armed.
constexpr std::int32_t PowerOnDelayRefused = 1 << 0;
// Answer bit of WD_EnableDisablePcReset: rejected, the watchdog is not armed
// or is disabled.
constexpr std::int32_t PcResetRejected = 1 << 16;

constexpr std::int32_t Ok = SOFTBOARD_RESULT_OK;

State &state()
{
    return softboard::instance().state;
}

std::int32_t nextTickle()
{
    return static_cast<std::int32_t>(++state().tickleCount);
}

// Zero-terminated text, cut to fit a message buffer.
void putText(char *buffer, const char *text)
{
    const std::size_t length = std::min<std::size_t>(std::strlen(text), MessageBufferSize - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = 0;
}

} // namespace

extern "C" {

std::int32_t WD_CALL WD_GetDllVersion(std::int32_t *VersionWord)
{
    return call<SOFTBOARD_WD_GetDllVersion>(VersionWord, [&] {
        *VersionWord = fixed::DllVersionWord;
        return Ok;
    });
}

std::int32_t WD_CALL WD_Open(std::int32_t *DevHandle)
{
    return call<SOFTBOARD_WD_Open>(DevHandle, [&] {
        if (state().openFails)
            return std::int32_t{SOFTBOARD_RESULT_NO_BOARD};
        state().open = true;
        *DevHandle = State::Handle;
        return Ok;
    });
}

std::int32_t WD_CALL WD_GetComPortNum(std::int32_t DevHandle, std::int32_t *ComPortNum)
{
    return call<SOFTBOARD_WD_GetComPortNum>(DevHandle, ComPortNum, [&] {
        *ComPortNum = state().comPort;
        return Ok;
    });
}

std::int32_t WD_CALL WD_Close(std::int32_t DevHandle)
{
    return call<SOFTBOARD_WD_Close>(DevHandle, [] {
        state().open = false;
        return Ok;
    });
}

// Each message buffer holds 257 bytes: 256 of text and the terminating zero.
std::int32_t WD_CALL WD_GetErrorInfoMsg(char *MsgBuffer1, char *MsgBuffer2)
{
    auto answer = [&] {
        putText(MsgBuffer1, fixed::ErrorText);
        putText(MsgBuffer2, fixed::InfoText);
        return Ok;
    };
    return call<SOFTBOARD_WD_GetErrorInfoMsg>(MsgBuffer1, MsgBuffer2, answer);
}

std::int32_t WD_CALL WD_GetWDogType(std::int32_t DevHandle, std::int32_t *BoardType)
{
    return call<SOFTBOARD_WD_GetWDogType>(DevHandle, BoardType, [&] {
        *BoardType = fixed::BoardType;
        return Ok;
    });
}

std::int32_t WD_CALL WD_GetDeviceInfo(std::int32_t DevHandle, std::int32_t *StatusBits, std::int32_t *DipSwitch,
                                      std::int32_t *FirmwareVersion, std::int32_t *TickleCount,
                                      std::int32_t *DiagnosticBits)
{
    auto answer = [&] {
        *StatusBits = (state().armed ? StatusArmed : 0) | (state().enabled ? 0 : StatusDisabled);
        *DipSwitch = fixed::DipSwitch;
        *FirmwareVersion = fixed::FirmwareVersion;
        *TickleCount = nextTickle();
        *DiagnosticBits = 0;
        return Ok;
    };
    return call<SOFTBOARD_WD_GetDeviceInfo>(DevHandle, StatusBits, DipSwitch, FirmwareVersion, TickleCount,
                                            DiagnosticBits, answer);
}

std::int32_t WD_CALL WD_GetTempTickle(std::int32_t DevHandle, std::int32_t *Degrees, std::int32_t *HalfDegreeFlag,
                                      std::int32_t *TickleCount)
{
    return call<SOFTBOARD_WD_GetTempTickle>(DevHandle, Degrees, HalfDegreeFlag, TickleCount, [&] {
        *Degrees = fixed::Degrees;
        *HalfDegreeFlag = fixed::HalfDegreeFlag;
        *TickleCount = nextTickle();
        return Ok;
    });
}

std::int32_t WD_CALL WD_SetPowerOnDlyTimes(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                           std::int32_t Value3, std::int32_t *PowerOnDlyAnswer)
{
    return call<SOFTBOARD_WD_SetPowerOnDlyTimes>(DevHandle, Value1, Value2, Value3, PowerOnDlyAnswer, [&] {
        if (state().armed) {
            *PowerOnDlyAnswer = PowerOnDelayRefused;
        } else {
            state().powerOnDelayTime = Value1;
            state().nvPowerOnDelayTime = Value2;
            *PowerOnDlyAnswer = 0;
        }
        return Ok;
    });
}

std::int32_t WD_CALL WD_GetPowerOnDlyTimes(std::int32_t DevHandle, std::int32_t *PowerOnDlyTime,
                                           std::int32_t *NvPowerOnDlyTime)
{
    return call<SOFTBOARD_WD_GetPowerOnDlyTimes>(DevHandle, PowerOnDlyTime, NvPowerOnDlyTime, [&] {
        *PowerOnDlyTime = state().powerOnDelayTime;
        *NvPowerOnDlyTime = state().nvPowerOnDelayTime;
        return Ok;
    });
}

// Value1 is the countdown time, Value2 the NV countdown time, Value3 the
// arming flag. A time of zero stops the watchdog; a time with the flag arms it.
std::int32_t WD_CALL WD_SetWdogTimes(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                     std::int32_t Value3)
{
    return call<SOFTBOARD_WD_SetWdogTimes>(DevHandle, Value1, Value2, Value3, [&] {
        state().countdownTime = Value1;
        state().holdingRegisterTime = Value1;
        state().nvCountdownTime = Value2;
        if (Value1 <= 0)
            state().armed = false;
        else if (Value3 != 0)
            state().armed = true;
        return Ok;
    });
}

// Value1 is the buzz time, Value2 the NV re-boot buzzer time.
std::int32_t WD_CALL WD_SetBuzzer(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2, std::int32_t Value3)
{
    return call<SOFTBOARD_WD_SetBuzzer>(DevHandle, Value1, Value2, Value3, [&] {
        state().buzzTime = Value1;
        state().nvRebootBuzzerTime = Value2;
        return Ok;
    });
}

std::int32_t WD_CALL WD_GetWdogTimes(std::int32_t DevHandle, std::int32_t *CountdownTime, std::int32_t *NvCountdownTime,
                                     std::int32_t *HoldingRegisterTime, std::int32_t *DipSwitchTime)
{
    auto answer = [&] {
        *CountdownTime = state().countdownTime;
        *NvCountdownTime = state().nvCountdownTime;
        *HoldingRegisterTime = state().holdingRegisterTime;
        *DipSwitchTime = fixed::DipSwitchTime;
        return Ok;
    };
    return call<SOFTBOARD_WD_GetWdogTimes>(DevHandle, CountdownTime, NvCountdownTime, HoldingRegisterTime,
                                           DipSwitchTime, answer);
}

std::int32_t WD_CALL WD_GetResetCount(std::int32_t DevHandle, std::int32_t Value1, std::int32_t *ResetCount)
{
    return call<SOFTBOARD_WD_GetResetCount>(DevHandle, Value1, ResetCount, [&] {
        *ResetCount = state().resetCount;
        return Ok;
    });
}

// The non-volatile settings: Value2 is stored, and the stored value reported.
std::int32_t WD_CALL WD_GetSetNvTempOffset(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                           std::int32_t *ReportedOffset)
{
    return call<SOFTBOARD_WD_GetSetNvTempOffset>(DevHandle, Value1, Value2, ReportedOffset, [&] {
        *ReportedOffset = state().nvTempOffset = Value2;
        return Ok;
    });
}

std::int32_t WD_CALL WD_GetSetNvRelayPulse(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                           std::int32_t *ReportedPulseTime)
{
    return call<SOFTBOARD_WD_GetSetNvRelayPulse>(DevHandle, Value1, Value2, ReportedPulseTime, [&] {
        *ReportedPulseTime = state().nvRelayPulse = Value2;
        return Ok;
    });
}

// NewCode and ReportedCode hold eight bytes each.
std::int32_t WD_CALL WD_GetSetNvUserCode(std::int32_t DevHandle, std::int32_t Value1, unsigned char *NewCode,
                                         unsigned char *ReportedCode)
{
    auto answer = [&] {
        std::copy_n(NewCode, UserCodeSize, state().nvUserCode.begin());
        std::copy_n(state().nvUserCode.begin(), UserCodeSize, ReportedCode);
        return Ok;
    };
    return call<SOFTBOARD_WD_GetSetNvUserCode>(DevHandle, Value1, NewCode, ReportedCode, answer);
}

// 1 disables the watchdog, anything else enables it.
std::int32_t WD_CALL WD_EnableDisable(std::int32_t DevHandle, std::int16_t Value1)
{
    return call<SOFTBOARD_WD_EnableDisable>(DevHandle, Value1, [&] {
        state().enabled = Value1 != 1;
        return Ok;
    });
}

#if !defined(SOFTBOARD_WITHOUT_GETBUZZER)
std::int32_t WD_CALL WD_GetBuzzer(std::int32_t DevHandle, std::int32_t *BuzzTime, std::int32_t *NvRebootBuzzerTime)
{
    return call<SOFTBOARD_WD_GetBuzzer>(DevHandle, BuzzTime, NvRebootBuzzerTime, [&] {
        *BuzzTime = state().buzzTime;
        *NvRebootBuzzerTime = state().nvRebootBuzzerTime;
        return Ok;
    });
}
#endif

// Value2 is the number of seconds until the reset.
std::int32_t WD_CALL WD_EnableDisablePcReset(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                             std::int32_t *ResetAnswer)
{
    return call<SOFTBOARD_WD_EnableDisablePcReset>(DevHandle, Value1, Value2, ResetAnswer, [&] {
        *ResetAnswer = state().armed && state().enabled ? Value2 : PcResetRejected;
        return Ok;
    });
}

// 2 switches the module off, 1 on; the answer is its prior state in bit 0.
std::int32_t WD_CALL WD_GetSetPowerModule(std::int32_t DevHandle, std::int32_t Value1, std::int32_t *PowerModuleState)
{
    return call<SOFTBOARD_WD_GetSetPowerModule>(DevHandle, Value1, PowerModuleState, [&] {
        *PowerModuleState = state().powerModuleOn ? 1 : 0;
        if (Value1 == 1 || Value1 == 2)
            state().powerModuleOn = Value1 == 1;
        return Ok;
    });
}

} // extern "C"
