// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

/*
 * Test control of the software board.
 *
 * The software board is a shared library that stands in for the board maker's
 * device library: same file name ("Brenvik.dll"), same WD_ functions. Besides
 * those it exports the functions below, through which a test decides what a
 * WD_ call answers, runs code in the middle of a call, and reads back which
 * calls arrived with which arguments.
 *
 * Plain C, so that any test harness can use it. Single-threaded, like the
 * program: calls come one at a time.
 */
#ifndef SOFTBOARD_CONTROL_H
#define SOFTBOARD_CONTROL_H

#include "binding/devicelibrary.h"

#include <stdint.h>

#if defined(_WIN32)
#  if defined(SOFTBOARD_BUILDING)
#    define SOFTBOARD_EXPORT __declspec(dllexport)
#  else
#    define SOFTBOARD_EXPORT __declspec(dllimport)
#  endif
#else
#  define SOFTBOARD_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The device library's functions, one SOFTBOARD_WD_<name> for each row of
 * its table (binding/devicelibrary.h), in the table's order. */
typedef enum SoftBoardFunction {
#define SOFTBOARD_FUNCTION_ENUMERATOR(result, name, parameters) SOFTBOARD_##name,
    WD_FUNCTIONS(SOFTBOARD_FUNCTION_ENUMERATOR)
#undef SOFTBOARD_FUNCTION_ENUMERATOR
    SOFTBOARD_FUNCTION_COUNT
} SoftBoardFunction;

/* The first four are those of the table's largest rows: softboard/callshape.h
 * checks them against the table. */
enum {
    SOFTBOARD_MAX_ARGS = 4,                           /* by-value arguments of one call, the handle included */
    SOFTBOARD_MAX_VALUES = 5,                         /* by-reference 32-bit integers of one call */
    SOFTBOARD_MAX_BUFFERS = 2,                        /* byte buffers of one call (message buffers, user codes) */
    SOFTBOARD_BUFFER_BYTES = WD_MESSAGE_BUFFER_BYTES, /* the largest byte buffer: a message buffer */
    SOFTBOARD_MAX_OVERRUN_BYTES = 65536               /* the most a scripted answer writes past a buffer's end */
};

/* The result codes of the board's own answers (a script can return any). */
enum {
    SOFTBOARD_RESULT_OK = 0,
    SOFTBOARD_RESULT_NOT_OPEN = 1, /* the board is not open, or the handle is not the open one */
    SOFTBOARD_RESULT_NO_BOARD = 2, /* WD_Open found no board (scenario open-fails) */
    SOFTBOARD_RESULT_NO_ANSWER = 3 /* the board did not answer (scenario calls-fail-after-open) */
};

/* What becomes of one output of a call. */
typedef enum SoftBoardOutput {
    SOFTBOARD_OUTPUT_BOARD_ANSWER = 0, /* the board writes its own answer (the default) */
    SOFTBOARD_OUTPUT_SCRIPTED = 1,     /* the scripted value or bytes are written */
    SOFTBOARD_OUTPUT_UNTOUCHED = 2     /* nothing is written: the caller's preset stays */
} SoftBoardOutput;

/*
 * A scripted answer. A zero-filled SoftBoardAnswer changes nothing. The
 * board's own answer always runs first (a set call still stores its value);
 * the script then replaces the pieces it names.
 *
 * values:  the call's by-reference 32-bit integers in parameter order
 *          (WD_Open: [0] is the device handle; WD_GetDeviceInfo: [0] status
 *          bits .. [4] diagnostic bits).
 * buffers: the call's byte pointers in parameter order (WD_GetErrorInfoMsg:
 *          [0] MsgBuffer1, [1] MsgBuffer2; WD_GetSetNvUserCode: [0] NewCode,
 *          [1] ReportedCode). With SOFTBOARD_OUTPUT_SCRIPTED,
 *          bufferLength[i] bytes of bufferBytes[i] are written from the
 *          buffer's start, at most the buffer's size (257 for a message
 *          buffer, 8 for a user code); the rest of the buffer keeps the
 *          caller's preset.
 * overrun: a misbehaving library. overrunBytes bytes of overrunByte are
 *          written right behind the end of each of the call's buffers
 *          (at most SOFTBOARD_MAX_OVERRUN_BYTES).
 */
typedef struct SoftBoardAnswer {
    int32_t overrideResult; /* nonzero: the call returns `result` */
    int32_t result;
    SoftBoardOutput valueMode[SOFTBOARD_MAX_VALUES];
    int32_t value[SOFTBOARD_MAX_VALUES];
    SoftBoardOutput bufferMode[SOFTBOARD_MAX_BUFFERS];
    int32_t bufferLength[SOFTBOARD_MAX_BUFFERS];
    unsigned char bufferBytes[SOFTBOARD_MAX_BUFFERS][SOFTBOARD_BUFFER_BYTES];
    int32_t overrunBytes;
    unsigned char overrunByte;
} SoftBoardAnswer;

/* One call as it arrived, recorded in the trace. */
typedef struct SoftBoardCall {
    SoftBoardFunction function;
    int32_t argCount;
    int32_t args[SOFTBOARD_MAX_ARGS];            /* by-value arguments in parameter order, the handle
                                                    first; WD_EnableDisable's 16-bit value widened */
    int32_t valueCount;
    int32_t valuesOnEntry[SOFTBOARD_MAX_VALUES]; /* by-reference integers as the caller preset them */
    int32_t bufferCount;
    int32_t bufferSize[SOFTBOARD_MAX_BUFFERS];   /* 257 for message buffers, 8 for user codes */
    unsigned char buffersOnEntry[SOFTBOARD_MAX_BUFFERS][SOFTBOARD_BUFFER_BYTES];
    int32_t result;                              /* what the call returned */
} SoftBoardCall;

typedef void (*SoftBoardCallback)(void *context);

/* Back to the default board: closed, default settings, no scripts, no
 * callbacks, and an empty trace. The scenario named in SOFTBOARD_SCENARIO, if
 * any, applies again. Calls are recorded in the trace from the first reset
 * on: a process that never resets (an operator's run) keeps no trace. */
SOFTBOARD_EXPORT void softboard_reset(void);

/* Queue an answer for the next call of `function` (several queue in order). */
SOFTBOARD_EXPORT void softboard_script_next(SoftBoardFunction function, const SoftBoardAnswer *answer);

/* Answer every call of `function` that finds no queued answer; NULL ends it. */
SOFTBOARD_EXPORT void softboard_script_every(SoftBoardFunction function, const SoftBoardAnswer *answer);

/* Run `callback(context)` at the start of every call of `function`, before the
 * board answers; NULL removes it. The callback may make WD_ calls and use
 * every function here. */
SOFTBOARD_EXPORT void softboard_on_call(SoftBoardFunction function, SoftBoardCallback callback, void *context);

/* The trace: the calls since the last reset, in the order they returned (a
 * call made inside a callback comes before the call that ran the callback). */
SOFTBOARD_EXPORT int32_t softboard_trace_count(void);
/* Copies entry `index` into *call; returns 0, or -1 when there is no such entry. */
SOFTBOARD_EXPORT int32_t softboard_trace_get(int32_t index, SoftBoardCall *call);

/* "WD_Open" for SOFTBOARD_WD_Open, and so on; "" for a value out of range. */
SOFTBOARD_EXPORT const char *softboard_function_name(SoftBoardFunction function);

#ifdef __cplusplus
}
#endif

#endif
