# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by the scripts whose phases CI times:
#
#   phase NAME COMMAND...   runs COMMAND and returns its status; when
#                           WDT_PHASE_TIMES names a file, adds to it one line
#                           with NAME, the seconds COMMAND took and, when it
#                           failed, its status
#
# .ci/run sets WDT_PHASE_TIMES and prints the file at its end, however it
# ends, so that a slow or failing phase is seen without reading the log.
# COMMAND runs without it: a phase's own work (a check that runs
# build-windows.sh again, say) adds no lines.

phase() {
    local name=$1 started status=0
    shift
    started=$(date +%s)
    (
        unset WDT_PHASE_TIMES
        "$@"
    ) || status=$?
    if [ -n "${WDT_PHASE_TIMES:-}" ]; then
        printf '%-24s %6d s%s\n' "$name" $(($(date +%s) - started)) \
            "$( ((status == 0)) || echo "  (failed with status $status)")" >>"$WDT_PHASE_TIMES"
    fi
    return "$status"
}
