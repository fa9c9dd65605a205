// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The program's view of the board maker's device library ("Brenvik.dll"),
// of the operating system's millisecond sleep, and the two values that every
// test step shares.
//
// Each WD_ function below binds to the library function of the same name the
// first time it is called: the library is loaded at the first call of any of
// them, and a missing file or function ends the program at that call (see
// libraryloader.h). The type each call goes through is the library
// function's row in devicelibrary.h, and a call whose arguments differ from
// that row does not compile. Buffers have fixed sizes in their types, so no
// call can hand the library less memory than it may use.
#pragma once

#include "binding/devicelibrary.h"
#include "binding/libraryloader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace modHeader {

// The device handle that WD_Open writes; every other board call takes it.
inline std::int32_t lngDevHandle = 0;
// The result code of the most recent library call (0 = success).
inline std::int32_t lngLastStatus = 0;

// Zero bytes behind the part of every buffer that the library may use, so
// that a library writing a little too far lands in memory nothing reads
// instead of in the program's own stack.
inline constexpr std::size_t OverrunMargin = 4096;

// A message buffer: 256 bytes of 8-bit text and the zero byte that
// terminates them, then the margin.
inline constexpr std::size_t MessageTextBytes = WD_MESSAGE_BUFFER_BYTES - 1;
using MessageBuffer = std::array<char, MessageTextBytes + 1 + OverrunMargin>;
// The board's user code: 8 bytes, then the margin.
inline constexpr std::size_t UserCodeBytes = WD_USER_CODE_BYTES;
using UserCode = std::array<std::uint8_t, UserCodeBytes + OverrunMargin>;

// One type per library function, from its row of the table: the name it is
// exported by, and the type of a pointer to it.
namespace library {
#define MODHEADER_LIBRARY_FUNCTION(result, name, parameters)                                                   \
    struct name {                                                                                               \
        static constexpr const char *exportName = #name;                                                        \
        using Pointer = result(WD_CALL *) parameters;                                                           \
    };
WD_FUNCTIONS(MODHEADER_LIBRARY_FUNCTION)
#undef MODHEADER_LIBRARY_FUNCTION
} // namespace library

// Calls library function `Function` with `args`, which must be exactly the
// parameter types of its row. The function is looked up at its first call
// only; later calls go straight through the kept address.
template <typename Function, typename... Args>
std::int32_t callLibrary(Args... args)
{
    using Pointer = typename Function::Pointer;
    static_assert(std::is_same_v<Pointer, std::int32_t(WD_CALL *)(Args...)>,
                  "the call's arguments differ from the function's row in devicelibrary.h");
    static const Pointer function = reinterpret_cast<Pointer>(libraryFunction(Function::exportName));
    return function(args...);
}

inline std::int32_t WD_GetDllVersion(std::int32_t &VersionWord)
{
    return callLibrary<library::WD_GetDllVersion>(&VersionWord);
}

inline std::int32_t WD_Open(std::int32_t &DevHandle)
{
    return callLibrary<library::WD_Open>(&DevHandle);
}

inline std::int32_t WD_GetComPortNum(std::int32_t DevHandle, std::int32_t &ComPortNum)
{
    return callLibrary<library::WD_GetComPortNum>(DevHandle, &ComPortNum);
}

inline std::int32_t WD_Close(std::int32_t DevHandle)
{
    return callLibrary<library::WD_Close>(DevHandle);
}

inline std::int32_t WD_GetErrorInfoMsg(MessageBuffer &MsgBuffer1, MessageBuffer &MsgBuffer2)
{
    return callLibrary<library::WD_GetErrorInfoMsg>(MsgBuffer1.data(), MsgBuffer2.data());
}

inline std::int32_t WD_GetWDogType(std::int32_t DevHandle, std::int32_t &BoardType)
{
    return callLibrary<library::WD_GetWDogType>(DevHandle, &BoardType);
}

inline std::int32_t WD_GetDeviceInfo(std::int32_t DevHandle, std::int32_t &StatusBits, std::int32_t &DipSwitch,
                                     std::int32_t &FirmwareVersion, std::int32_t &TickleCount,
                                     std::int32_t &DiagnosticBits)
{
    return callLibrary<library::WD_GetDeviceInfo>(DevHandle, &StatusBits, &DipSwitch, &FirmwareVersion, &TickleCount,
                                           &DiagnosticBits);
}

inline std::int32_t WD_GetTempTickle(std::int32_t DevHandle, std::int32_t &Degrees, std::int32_t &HalfDegreeFlag,
                                     std::int32_t &TickleCount)
{
    return callLibrary<library::WD_GetTempTickle>(DevHandle, &Degrees, &HalfDegreeFlag, &TickleCount);
}

inline std::int32_t WD_SetPowerOnDlyTimes(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                          std::int32_t Value3, std::int32_t &PowerOnDlyAnswer)
{
    return callLibrary<library::WD_SetPowerOnDlyTimes>(DevHandle, Value1, Value2, Value3, &PowerOnDlyAnswer);
}

inline std::int32_t WD_GetPowerOnDlyTimes(std::int32_t DevHandle, std::int32_t &PowerOnDlyTime,
                                          std::int32_t &NvPowerOnDlyTime)
{
    return callLibrary<library::WD_GetPowerOnDlyTimes>(DevHandle, &PowerOnDlyTime, &NvPowerOnDlyTime);
}

inline std::int32_t WD_SetWdogTimes(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                    std::int32_t Value3)
{
    return callLibrary<library::WD_SetWdogTimes>(DevHandle, Value1, Value2, Value3);
}

inline std::int32_t WD_SetBuzzer(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2, std::int32_t Value3)
{
    return callLibrary<library::WD_SetBuzzer>(DevHandle, Value1, Value2, Value3);
}

inline std::int32_t WD_GetWdogTimes(std::int32_t DevHandle, std::int32_t &CountdownTime, std::int32_t &NvCountdownTime,
                             std::int32_t &HoldingRegisterTime, std::int32_t &DipSwitchTime)
{
    return callLibrary<library::WD_GetWdogTimes>(DevHandle, &CountdownTime, &NvCountdownTime, &HoldingRegisterTime,
                                          &DipSwitchTime);
}

inline std::int32_t WD_GetResetCount(std::int32_t DevHandle, std::int32_t Value1, std::int32_t &ResetCount)
{
    return callLibrary<library::WD_GetResetCount>(DevHandle, Value1, &ResetCount);
}

inline std::int32_t WD_GetSetNvTempOffset(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                          std::int32_t &ReportedOffset)
{
    return callLibrary<library::WD_GetSetNvTempOffset>(DevHandle, Value1, Value2, &ReportedOffset);
}

inline std::int32_t WD_GetSetNvRelayPulse(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                          std::int32_t &ReportedPulseTime)
{
    return callLibrary<library::WD_GetSetNvRelayPulse>(DevHandle, Value1, Value2, &ReportedPulseTime);
}

inline std::int32_t WD_GetSetNvUserCode(std::int32_t DevHandle, std::int32_t Value1, UserCode &NewCode,
                                        UserCode &ReportedCode)
{
    return callLibrary<library::WD_GetSetNvUserCode>(DevHandle, Value1, NewCode.data(), ReportedCode.data());
}

inline std::int32_t WD_EnableDisable(std::int32_t DevHandle, std::int16_t Value1)
{
    return callLibrary<library::WD_EnableDisable>(DevHandle, Value1);
}

inline std::int32_t WD_GetBuzzer(std::int32_t DevHandle, std::int32_t &BuzzTime, std::int32_t &NvRebootBuzzerTime)
{
    return callLibrary<library::WD_GetBuzzer>(DevHandle, &BuzzTime, &NvRebootBuzzerTime);
}

inline std::int32_t WD_EnableDisablePcReset(std::int32_t DevHandle, std::int32_t Value1, std::int32_t Value2,
                                            std::int32_t &ResetAnswer)
{
    return callLibrary<library::WD_EnableDisablePcReset>(DevHandle, Value1, Value2, &ResetAnswer);
}

inline std::int32_t WD_GetSetPowerModule(std::int32_t DevHandle, std::int32_t Value1, std::int32_t &PowerModuleState)
{
    return callLibrary<library::WD_GetSetPowerModule>(DevHandle, Value1, &PowerModuleState);
}

// The operating system's millisecond sleep.
void Sleep(std::int32_t Milliseconds);

} // namespace modHeader
