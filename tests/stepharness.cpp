// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "stepharness.h"

#include "binding/modheader.h"
#include "form1probe.h"
#include "screencheck.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Text standing in the log before the step, written without a refresh, so
// that the screen is out of date until the step refreshes the box.
const QString earlierText = u"earlier line\r\n"_s;
} // namespace

// Resets first, so scripts and trace start empty, then opens the board, writing the handle into
// lngDevHandle. The wait for exposure lets run() grab the window from the screen; a window that
// never shows ends the process.
StepHarness::StepHarness()
{
    softboard::reset();
    modHeader::WD_Open(modHeader::lngDevHandle);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the window was not shown");
}

StepOutcome StepHarness::run(QStringView step)
{
    // Showing "stale" with a refresh and then putting earlierText in without one makes the screen
    // differ from the box's own rendering, so screenShowsLog comes out true only if the step
    // refreshes.
    OutputBox &box = Form1Probe::output(form);
    OutputLog &log = Form1Probe::log(form);
    log.clear();
    log.append(u"stale"_s);
    log.refresh();
    log.clear();
    log.append(earlierText);
    modHeader::lngLastStatus = -999; // a value no step leaves behind
    // Calls already in the trace, from WD_Open and from earlier runs, are cut from the outcome
    // below.
    const auto callsBefore = static_cast<std::size_t>(softboard_trace_count());

    if (!Form1Probe::runStep(form, step))
        qFatal("no step called %s", qPrintable(step.toString()));

    StepOutcome outcome;
    const QString text = box.text();
    outcome.earlierTextKept = text.startsWith(earlierText);
    // Taken after earlierText's length even when that text was lost, so the failure message still
    // shows the rest.
    outcome.added = text.mid(earlierText.size());
    outcome.lastStatus = modHeader::lngLastStatus;
    outcome.calls = softboard::trace();
    outcome.calls.erase(outcome.calls.begin(),
                        outcome.calls.begin() + static_cast<std::ptrdiff_t>(callsBefore));
    outcome.screenShowsLog = screenIsCurrent(box);
    return outcome;
}

bool outcomeIs(const StepOutcome &outcome, const ExpectedText &added, std::int32_t lastStatus, const char *file,
               int line)
{
    // Exact texts are compared whole; any other is matched, and its spelled-out form goes into the
    // message. Checks stop at the first failure, in the order text, status, kept text, screen.
    if (added.isExact()) {
        if (!QTest::qCompare(outcome.added, added.example(), "added text", "expected text", file, line))
            return false;
    } else if (!QTest::qVerify(added.matches(outcome.added), "added text matches",
                               qPrintable(u"\n   Added: \"%1\"\n   Expected: \"%2\""_s.arg(spelled(outcome.added),
                                                                                         added.spelledOut())),
                               file, line)) {
        return false;
    }
    return QTest::qCompare(outcome.lastStatus, lastStatus, "lngLastStatus", "expected status", file, line)
           && QTest::qVerify(outcome.earlierTextKept, "earlierTextKept",
                             "the step changed the text that stood in the log before it", file, line)
           && QTest::qVerify(outcome.screenShowsLog, "screenShowsLog",
                             "the screen does not show the log: the step did not end with a refresh", file, line);
}
