#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Answers one HTTP request of a time-stamp client on standard input, as
# socat hands it over: the body, a time-stamp query (RFC 3161), is answered
# by `openssl ts -reply` with the authority that CONFIG describes
# (timestamp_authority.sh makes it).
#
#   timestamp_reply.sh CONFIG
set -u
source "$(dirname "$0")/../../scripts/usage.sh"
case ${1-} in
    -h | --help) usage; exit 0 ;;
    -* | "") usage_error "give the authority's configuration" ;;
esac
config=$1

length=0
IFS= read -r _request_line || exit 0
while IFS= read -r line; do
    line=${line%$'\r'}
    [ -n "$line" ] || break
    if [[ "${line,,}" =~ ^content-length:\ *([0-9]+) ]]; then
        length=${BASH_REMATCH[1]}
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -c "$length" >"$work/query"
if openssl ts -reply -config "$config" -queryfile "$work/query" -out "$work/reply" 2>"$work/error"; then
    printf 'HTTP/1.0 200 OK\r\nContent-Type: application/timestamp-reply\r\nContent-Length: %d\r\n\r\n' \
        "$(stat -c %s "$work/reply")"
    cat "$work/reply"
else
    printf 'HTTP/1.0 400 Bad Request\r\nContent-Type: text/plain\r\nContent-Length: %d\r\n\r\n' \
        "$(stat -c %s "$work/error")"
    cat "$work/error"
fi
