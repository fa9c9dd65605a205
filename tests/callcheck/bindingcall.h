// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Any of the device library's 21 functions, called by its SoftBoardFunction through
// the program's binding (modHeader), for tests that go through every
// function alike. No Qt, so that the call check can use it too.
#pragma once

#include "binding/modheader.h"
#include "softboard/softboard_control.h"

#include <array>
#include <cstdint>

// The program's side of one call: every by-reference integer and buffer any
// function takes, in parameter order (message buffers for
// WD_GetErrorInfoMsg, user codes for WD_GetSetNvUserCode).
struct BindingOutputs {
    std::array<std::int32_t, SOFTBOARD_MAX_VALUES> values{};
    std::array<modHeader::MessageBuffer, 2> messages{};
    std::array<modHeader::UserCode, 2> codes{};
};

// Calls `function` with the by-value `args` (the handle first; only as many
// as it takes) and the outputs in `outputs`, and stores what it returned in
// `result` (-1 for a value that is no function).
//
// The call is never the last thing this function does (the store follows
// it), so a compiler cannot turn it into a jump, and the function is not
// inlined: it returns through its own frame. A library that takes a
// different amount of stack off than the binding's declarations say (a
// calling-convention mismatch) leaves that frame displaced, which in an
// optimised build ends in a wrong result or a crash instead of going unseen.
[[gnu::noinline]] void callThroughBinding(SoftBoardFunction function,
                                          const std::array<std::int32_t, SOFTBOARD_MAX_ARGS> &args,
                                          BindingOutputs &outputs, std::int32_t &result);
