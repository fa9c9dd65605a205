// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The software board's test-control functions (softboard_control.h), found
// through the binding's loader in the same Brenvik.dll that the WD_ calls
// reach: the call check links to nothing of the software board, so the
// library is found only the way the program finds it.
#pragma once

#include "softboard/softboard_control.h"

struct SoftBoardControl {
    decltype(&softboard_reset) reset;
    decltype(&softboard_script_next) scriptNext;
    decltype(&softboard_trace_count) traceCount;
    decltype(&softboard_trace_get) traceGet;
    decltype(&softboard_function_name) functionName;
};

// Loads the device library on first use; a missing library or function ends
// the process with the loader's reason, as in the program.
SoftBoardControl softboardControl();
