# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by every script before it reads its options, which it does before
# anything else: a script's usage is its header comment (the comment block
# after the licence lines), so that it is written once, where a reader of the
# script finds it too.
#
#   usage                the usage, on standard output
#   usage_error TEXT     "SCRIPT: TEXT" and the usage on standard error;
#                        exits with 2
#   no_arguments "$@"    for a script that takes no arguments: -h or --help
#                        prints the usage and exits with 0, any other
#                        argument is refused with usage_error

# Taken now: the script may change its folder after its options are read.
usage_script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"

usage() {
    awk '/^#!/ || /^# SPDX-/ { next }
         /^#/ { sub(/^# ?/, ""); print; shown = 1; next }
         shown { exit }' "$usage_script"
}

usage_error() {
    echo "$0: $*" >&2
    usage >&2
    exit 2
}

no_arguments() {
    case ${1-} in
        -h | --help) usage; exit 0 ;;
    esac
    (($# == 0)) || usage_error "takes no arguments, and was given '$1'"
}
