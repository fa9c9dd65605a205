// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Runs one feature step on its own, the way the run sequence calls it: on a
// shown window, with the software board open, and reports what it did.
#pragma once

#include "console/form1.h"
#include "expectedtext.h"
#include "softboardscript.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A message of 256 bytes that shows where a line was cut: hexadecimal digits
// repeated, so a missing or extra character moves the end.
inline QByteArray fullMessage()
{
    QByteArray text;
    while (text.size() < 256)
        text += "0123456789ABCDEF";
    return text;
}

struct StepOutcome {
    QString added;              // the text the step appended to the log
    std::int32_t lastStatus;    // lngLastStatus when the step returned
    std::vector<SoftBoardCall> calls;  // the library calls the step made
    bool screenShowsLog;        // the step ended with a refresh of the box
    bool earlierTextKept;       // the log still starts with what stood there before
};

class StepHarness
{
public:
    // Resets the software board and opens it. Script answers after this,
    // before run().
    StepHarness();

    // Runs the step called `step` ("TestBoardInfo", ...) once.
    StepOutcome run(QStringView step);

    Form1 form;
};

// Holds a step's outcome to what every step must do: append exactly `added`
// (the whole text), leave `lastStatus` in lngLastStatus, keep the text that
// stood in the log before it, and end with the screen showing the log. Fails
// the running test at the caller's file and line; false once it has.
bool outcomeIs(const StepOutcome &outcome, const ExpectedText &added, std::int32_t lastStatus, const char *file,
               int line);

// outcomeIs() for a test function: returns from it on the first failure.
#define VERIFY_OUTCOME(outcome, added, lastStatus)                                                                    \
    do {                                                                                                               \
        if (!outcomeIs((outcome), (added), (lastStatus), __FILE__, __LINE__))                                          \
            return;                                                                                                    \
    } while (false)
