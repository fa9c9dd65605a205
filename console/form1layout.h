// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Where Form1's controls sit: one row per control,
//   X(name, left, top, width, height)
// in pixels (15 twips each) from the top left of the client area, whose size
// is FORM1_CLIENT_SIZE. The window places its controls by these rows, and the
// build reads the same rows (cmake/form1layout.cmake) for the checks and
// benchmarks that click the buttons of the running program.
#pragma once

#define FORM1_CLIENT_SIZE 602, 684
#define FORM1_CONTROLS(X)          \
    X(txtOutput, 16, 8, 569, 601)  \
    X(btnStart, 32, 632, 121, 33)  \
    X(btnExit, 432, 632, 121, 33)
