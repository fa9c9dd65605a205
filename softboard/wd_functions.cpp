// The exported WD_ functions, each with the simulated board's own answer:
// what a set call stores, a get call reads back. The watchdog is armed by
// WD_SetWdogTimes with a time and the arming flag; an armed watchdog refuses a
// new power-on delay; a PC reset request is accepted (in seconds) only while
// the watchdog is armed and enabled; the power module reports its prior state.
//
// Built twice: SOFTBOARD_WITHOUT_GETBUZZER leaves WD_GetBuzzer out, giving a
// library that lacks one function in the middle of the program's sequence.
#include "softboard/softboard.h"

#include <algorithm>
#include <cstring>

#if defined(_WIN32)
// The standard calling convention for library functions, which on 32-bit
// Windows is not the compiler's default. Brenvik.def exports the functions
// under their plain names, without the decoration __stdcall adds.
#  define SB_WD_CALL __stdcall
#  define SB_WD_EXPORT
#else
#  define SB_WD_CALL
// Built with hidden visibility: only what is marked is exported.
#  define SB_WD_EXPORT __attribute__((visibility("default")))
#endif

using softboard::Board;
using softboard::call;
using softboard::callWithBuffers;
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

constexpr std::int32_t Ok = SB_ResultOk;

Board &board()
{
    return softboard::softBoard().board;
}

std::int32_t nextTickle()
{
    return static_cast<std::int32_t>(++board().tickleCount);
}

// Zero-terminated text, cut to fit a message buffer.
void putText(unsigned char *buffer, const char *text)
{
    const std::size_t length = std::min<std::size_t>(std::strlen(text), MessageBufferSize - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = 0;
}

unsigned char *bytes(char *buffer)
{
    return reinterpret_cast<unsigned char *>(buffer);
}

} // namespace

extern "C" {

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetDllVersion(std::int32_t *VersionWord)
{
    return call(SB_GetDllVersion, {}, {VersionWord}, [&] {
        *VersionWord = fixed::DllVersionWord;
        return Ok;
    });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_Open(std::int32_t *DevHandle)
{
    return call(SB_Open, {}, {DevHandle}, [&] {
        if (board().openFails)
            return std::int32_t{SB_ResultNoBoard};
        board().open = true;
        *DevHandle = Board::Handle;
        return Ok;
    });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetComPortNum(std::int32_t DevHandle, std::int32_t *ComPortNum)
{
    return call(SB_GetComPortNum, {DevHandle}, {ComPortNum}, [&] {
        *ComPortNum = board().comPort;
        return Ok;
    });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_Close(std::int32_t DevHandle)
{
    return call(SB_Close, {DevHandle}, {}, [] {
        board().open = false;
        return Ok;
    });
}

// Each message buffer holds 257 bytes: 256 of text and the terminating zero.
SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetErrorInfoMsg(char *MsgBuffer1, char *MsgBuffer2)
{
    return callWithBuffers(SB_GetErrorInfoMsg, {}, {bytes(MsgBuffer1), bytes(MsgBuffer2)}, MessageBufferSize, [&] {
        putText(bytes(MsgBuffer1), fixed::ErrorText);
        putText(bytes(MsgBuffer2), fixed::InfoText);
        return Ok;
    });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetWDogType(std::int32_t DevHandle, std::int32_t *BoardType)
{
    return call(SB_GetWDogType, {DevHandle}, {BoardType}, [&] {
        *BoardType = fixed::BoardType;
        return Ok;
    });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetDeviceInfo(std::int32_t DevHandle, std::int32_t *StatusBits,
                                                      std::int32_t *DipSwitch, std::int32_t *FirmwareVersion,
                                                      std::int32_t *TickleCount, std::int32_t *DiagnosticBits)
{
    return call(SB_GetDeviceInfo, {DevHandle}, {StatusBits, DipSwitch, FirmwareVersion, TickleCount, DiagnosticBits},
                [&] {
                    *StatusBits = (board().armed ? StatusArmed : 0) | (board().enabled ? 0 : StatusDisabled);
                    *DipSwitch = fixed::DipSwitch;
                    *FirmwareVersion = fixed::FirmwareVersion;
                    *TickleCount = nextTickle();
                    *DiagnosticBits = 0;
                    return Ok;
                });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetTempTickle(std::int32_t DevHandle, std::int32_t *Degrees,
                                                      std::int32_t *HalfDegreeFlag, std::int32_t *TickleCount)
{
    return call(SB_GetTempTickle, {DevHandle}, {Degrees, HalfDegreeFlag, TickleCount}, [&] {
        *Degrees = fixed::Degrees;
        *HalfDegreeFlag = fixed::HalfDegreeFlag;
        *TickleCount = nextTickle();
        return Ok;
    });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_SetPowerOnDlyTimes(std::int32_t DevHandle, std::int32_t Value1,
                                                           std::int32_t Value2, std::int32_t Value3,
                                                           std::int32_t *PowerOnDlyAnswer)
{
    return call(SB_SetPowerOnDlyTimes, {DevHandle, Value1, Value2, Value3}, {PowerOnDlyAnswer}, [&] {
        if (board().armed) {
            *PowerOnDlyAnswer = PowerOnDelayRefused;
        } else {
            board().powerOnDelayTime = Value1;
            board().nvPowerOnDelayTime = Value2;
            *PowerOnDlyAnswer = 0;
        }
        return Ok;
    });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetPowerOnDlyTimes(std::int32_t DevHandle, std::int32_t *PowerOnDlyTime,
                                                           std::int32_t *NvPowerOnDlyTime)
{
    return call(SB_GetPowerOnDlyTimes, {DevHandle}, {PowerOnDlyTime, NvPowerOnDlyTime}, [&] {
        *PowerOnDlyTime = board().powerOnDelayTime;
        *NvPowerOnDlyTime = board().nvPowerOnDelayTime;
        return Ok;
    });
}

// Value1 is the countdown time, Value2 the NV countdown time, Value3 the
// arming flag. A time of zero stops the watchdog; a time with the flag arms it.
SB_WD_EXPORT std::int32_t SB_WD_CALL WD_SetWdogTimes(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                                     std::int32_t Value3)
{
    return call(SB_SetWdogTimes, {DevHandle, Value1, Value2, Value3}, {}, [&] {
        board().countdownTime = Value1;
        board().holdingRegisterTime = Value1;
        board().nvCountdownTime = Value2;
        if (Value1 <= 0)
            board().armed = false;
        else if (Value3 != 0)
            board().armed = true;
        return Ok;
    });
}

// Value1 is the buzz time, Value2 the NV re-boot buzzer time.
SB_WD_EXPORT std::int32_t SB_WD_CALL WD_SetBuzzer(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                                  std::int32_t Value3)
{
    return call(SB_SetBuzzer, {DevHandle, Value1, Value2, Value3}, {}, [&] {
        board().buzzTime = Value1;
        board().nvRebootBuzzerTime = Value2;
        return Ok;
    });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetWdogTimes(std::int32_t DevHandle, std::int32_t *CountdownTime,
                                                     std::int32_t *NvCountdownTime,
                                                     std::int32_t *HoldingRegisterTime, std::int32_t *DipSwitchTime)
{
    return call(SB_GetWdogTimes, {DevHandle}, {CountdownTime, NvCountdownTime, HoldingRegisterTime, DipSwitchTime},
                [&] {
                    *CountdownTime = board().countdownTime;
                    *NvCountdownTime = board().nvCountdownTime;
                    *HoldingRegisterTime = board().holdingRegisterTime;
                    *DipSwitchTime = fixed::DipSwitchTime;
                    return Ok;
                });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetResetCount(std::int32_t DevHandle, std::int32_t Value1,
                                                      std::int32_t *ResetCount)
{
    return call(SB_GetResetCount, {DevHandle, Value1}, {ResetCount}, [&] {
        *ResetCount = board().resetCount;
        return Ok;
    });
}

// The non-volatile settings: Value2 is stored, and the stored value reported.
SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetSetNvTempOffset(std::int32_t DevHandle, std::int32_t Value1,
                                                           std::int32_t Value2, std::int32_t *ReportedOffset)
{
    return call(SB_GetSetNvTempOffset, {DevHandle, Value1, Value2}, {ReportedOffset}, [&] {
        *ReportedOffset = board().nvTempOffset = Value2;
        return Ok;
    });
}

SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetSetNvRelayPulse(std::int32_t DevHandle, std::int32_t Value1,
                                                           std::int32_t Value2, std::int32_t *ReportedPulseTime)
{
    return call(SB_GetSetNvRelayPulse, {DevHandle, Value1, Value2}, {ReportedPulseTime}, [&] {
        *ReportedPulseTime = board().nvRelayPulse = Value2;
        return Ok;
    });
}

// NewCode and ReportedCode hold eight bytes each.
SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetSetNvUserCode(std::int32_t DevHandle, std::int32_t Value1,
                                                         unsigned char *NewCode, unsigned char *ReportedCode)
{
    return callWithBuffers(SB_GetSetNvUserCode, {DevHandle, Value1}, {NewCode, ReportedCode}, UserCodeSize, [&] {
        std::copy_n(NewCode, UserCodeSize, board().nvUserCode.begin());
        std::copy_n(board().nvUserCode.begin(), UserCodeSize, ReportedCode);
        return Ok;
    });
}

// 1 disables the watchdog, anything else enables it.
SB_WD_EXPORT std::int32_t SB_WD_CALL WD_EnableDisable(std::int32_t DevHandle, std::int16_t Value1)
{
    return call(SB_EnableDisable, {DevHandle, Value1}, {}, [&] {
        board().enabled = Value1 != 1;
        return Ok;
    });
}

#if !defined(SOFTBOARD_WITHOUT_GETBUZZER)
SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetBuzzer(std::int32_t DevHandle, std::int32_t *BuzzTime,
                                                  std::int32_t *NvRebootBuzzerTime)
{
    return call(SB_GetBuzzer, {DevHandle}, {BuzzTime, NvRebootBuzzerTime}, [&] {
        *BuzzTime = board().buzzTime;
        *NvRebootBuzzerTime = board().nvRebootBuzzerTime;
        return Ok;
    });
}
#endif

// Value2 is the number of seconds until the reset.
SB_WD_EXPORT std::int32_t SB_WD_CALL WD_EnableDisablePcReset(std::int32_t DevHandle, std::int32_t Value1,
                                                             std::int32_t Value2, std::int32_t *ResetAnswer)
{
    return call(SB_EnableDisablePcReset, {DevHandle, Value1, Value2}, {ResetAnswer}, [&] {
        *ResetAnswer = board().armed && board().enabled ? Value2 : PcResetRejected;
        return Ok;
    });
}

// 2 switches the module off, 1 on; the answer is its prior state in bit 0.
SB_WD_EXPORT std::int32_t SB_WD_CALL WD_GetSetPowerModule(std::int32_t DevHandle, std::int32_t Value1,
                                                          std::int32_t *PowerModuleState)
{
    return call(SB_GetSetPowerModule, {DevHandle, Value1}, {PowerModuleState}, [&] {
        *PowerModuleState = board().powerModuleOn ? 1 : 0;
        if (Value1 == 1 || Value1 == 2)
            board().powerModuleOn = Value1 == 1;
        return Ok;
    });
}

} // extern "C"
