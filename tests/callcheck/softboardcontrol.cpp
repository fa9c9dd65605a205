// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "softboardcontrol.h"

#include "binding/libraryloader.h"

namespace {

// Function is deduced from the field, so the loader's address for `name` is cast to that field's
// declared softboard signature.
template <typename Function>
void find(Function &function, const char *name)
{
    function = reinterpret_cast<Function>(modHeader::libraryFunction(name));
}

} // namespace

SoftBoardControl softboardControl()
{
    // Value-initialised, so every field starts as a null pointer before it is filled by name.
    SoftBoardControl control{};
    find(control.reset, "softboard_reset");
    find(control.scriptNext, "softboard_script_next");
    find(control.traceCount, "softboard_trace_count");
    find(control.traceGet, "softboard_trace_get");
    find(control.functionName, "softboard_function_name");
    return control;
}
