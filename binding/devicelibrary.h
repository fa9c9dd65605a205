// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

/*
 * The board maker's device library ("Brenvik.dll") as the program calls it:
 * each WD_ function once, with its result, its parameters in order and the
 * calling convention, and the sizes of the byte buffers it is handed.
 *
 * Plain C, so that both sides of the library boundary include this one
 * table: the program's binding (modHeader) derives the type of every function
 * it looks up from it, and the software board its exported prototypes, its
 * function list and its exports. A function whose definition or call differs
 * from its row then does not compile.
 *
 * WD_FUNCTIONS(X) expands X(result, name, parameters) once per function, in
 * one fixed order (the software board numbers them in it). `parameters` is a
 * parenthesised list of
 *   WD_IN(type, name)         a value passed in
 *   WD_OUT(type, name)        a value the library writes through `type *name`
 *   WD_IN_BYTES(type, name)   bytes the library reads from `type *name`
 *   WD_OUT_BYTES(type, name)  bytes the library writes into `type *name`
 * which expand to C parameter declarations, so that
 *   #define DECLARE(result, name, parameters) result WD_CALL name parameters;
 *   WD_FUNCTIONS(DECLARE)
 * declares all of them.
 */
#ifndef DEVICELIBRARY_H
#define DEVICELIBRARY_H

#include <stdint.h>

/* The platform's standard calling convention for library functions: on
 * 32-bit Windows the callee takes the arguments off the stack, which is not
 * the compiler's default. */
#if defined(_WIN32)
#  define WD_CALL __stdcall
#else
#  define WD_CALL
#endif

#define WD_IN(type, name) type name
#define WD_OUT(type, name) type *name
#define WD_IN_BYTES(type, name) type *name
#define WD_OUT_BYTES(type, name) type *name

/* A message buffer of WD_GetErrorInfoMsg: 256 bytes of 8-bit text and the
 * zero byte that ends them. */
#define WD_MESSAGE_BUFFER_BYTES 257
/* A user code of WD_GetSetNvUserCode. */
#define WD_USER_CODE_BYTES 8

#define WD_FUNCTIONS(X)                                                                                          \
    X(int32_t, WD_GetDllVersion, (WD_OUT(int32_t, VersionWord)))                                                 \
    X(int32_t, WD_Open, (WD_OUT(int32_t, DevHandle)))                                                            \
    X(int32_t, WD_GetComPortNum, (WD_IN(int32_t, DevHandle), WD_OUT(int32_t, ComPortNum)))                       \
    X(int32_t, WD_Close, (WD_IN(int32_t, DevHandle)))                                                            \
    X(int32_t, WD_GetErrorInfoMsg, (WD_OUT_BYTES(char, MsgBuffer1), WD_OUT_BYTES(char, MsgBuffer2)))             \
    X(int32_t, WD_GetWDogType, (WD_IN(int32_t, DevHandle), WD_OUT(int32_t, BoardType)))                          \
    X(int32_t, WD_GetDeviceInfo,                                                                                 \
      (WD_IN(int32_t, DevHandle), WD_OUT(int32_t, StatusBits), WD_OUT(int32_t, DipSwitch),                       \
       WD_OUT(int32_t, FirmwareVersion), WD_OUT(int32_t, TickleCount), WD_OUT(int32_t, DiagnosticBits)))         \
    X(int32_t, WD_GetTempTickle,                                                                                 \
      (WD_IN(int32_t, DevHandle), WD_OUT(int32_t, Degrees), WD_OUT(int32_t, HalfDegreeFlag),                     \
       WD_OUT(int32_t, TickleCount)))                                                                            \
    X(int32_t, WD_SetPowerOnDlyTimes,                                                                            \
      (WD_IN(int32_t, DevHandle), WD_IN(int32_t, Value1), WD_IN(int32_t, Value2), WD_IN(int32_t, Value3),        \
       WD_OUT(int32_t, PowerOnDlyAnswer)))                                                                       \
    X(int32_t, WD_GetPowerOnDlyTimes,                                                                            \
      (WD_IN(int32_t, DevHandle), WD_OUT(int32_t, PowerOnDlyTime), WD_OUT(int32_t, NvPowerOnDlyTime)))           \
    X(int32_t, WD_SetWdogTimes,                                                                                  \
      (WD_IN(int32_t, DevHandle), WD_IN(int32_t, Value1), WD_IN(int32_t, Value2), WD_IN(int32_t, Value3)))       \
    X(int32_t, WD_SetBuzzer,                                                                                     \
      (WD_IN(int32_t, DevHandle), WD_IN(int32_t, Value1), WD_IN(int32_t, Value2), WD_IN(int32_t, Value3)))       \
    X(int32_t, WD_GetWdogTimes,                                                                                  \
      (WD_IN(int32_t, DevHandle), WD_OUT(int32_t, CountdownTime), WD_OUT(int32_t, NvCountdownTime),              \
       WD_OUT(int32_t, HoldingRegisterTime), WD_OUT(int32_t, DipSwitchTime)))                                    \
    X(int32_t, WD_GetResetCount, (WD_IN(int32_t, DevHandle), WD_IN(int32_t, Value1), WD_OUT(int32_t, ResetCount))) \
    X(int32_t, WD_GetSetNvTempOffset,                                                                            \
      (WD_IN(int32_t, DevHandle), WD_IN(int32_t, Value1), WD_IN(int32_t, Value2),                                \
       WD_OUT(int32_t, ReportedOffset)))                                                                         \
    X(int32_t, WD_GetSetNvRelayPulse,                                                                            \
      (WD_IN(int32_t, DevHandle), WD_IN(int32_t, Value1), WD_IN(int32_t, Value2),                                \
       WD_OUT(int32_t, ReportedPulseTime)))                                                                      \
    X(int32_t, WD_GetSetNvUserCode,                                                                              \
      (WD_IN(int32_t, DevHandle), WD_IN(int32_t, Value1), WD_IN_BYTES(unsigned char, NewCode),                   \
       WD_OUT_BYTES(unsigned char, ReportedCode)))                                                               \
    X(int32_t, WD_EnableDisable, (WD_IN(int32_t, DevHandle), WD_IN(int16_t, Value1)))                            \
    X(int32_t, WD_GetBuzzer,                                                                                     \
      (WD_IN(int32_t, DevHandle), WD_OUT(int32_t, BuzzTime), WD_OUT(int32_t, NvRebootBuzzerTime)))               \
    X(int32_t, WD_EnableDisablePcReset,                                                                          \
      (WD_IN(int32_t, DevHandle), WD_IN(int32_t, Value1), WD_IN(int32_t, Value2), WD_OUT(int32_t, ResetAnswer))) \
    X(int32_t, WD_GetSetPowerModule,                                                                             \
      (WD_IN(int32_t, DevHandle), WD_IN(int32_t, Value1), WD_OUT(int32_t, PowerModuleState)))

#endif
