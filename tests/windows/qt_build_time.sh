#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The Qt for Windows that the build ships (WDT_QT_DIR) carries no time of its
# own build, so that Qt built again from the same source, elsewhere and
# later, gives the same files: in every DLL and program, the time field of
# the PE header is 0 (the linker leaves it out), and so is the time field of
# every gzip stream embedded in one (Qt6Core.dll holds its MIME database as
# one, stamped unless SOURCE_DATE_EPOCH was set when Qt was configured).
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
prefix=$WDT_QT_DIR

count=0
streams=0
stamped=()
while IFS= read -r -d '' file; do
    count=$((count + 1))
    # The PE header starts where the 32-bit value at 0x3C points; its time
    # field is 8 bytes into it.
    pe=$(od -An -t u4 -j 60 -N 4 "$file" | tr -d ' ')
    time=$(od -An -t u4 -j $((pe + 8)) -N 4 "$file" | tr -d ' ')
    [ "$time" = 0 ] || stamped+=("${file#"$prefix"/}: the PE header's time is $time ($(date -u -d "@$time"))")
    # gzip streams: 1f 8b, method 8 (deflate), no reserved flag bits, then
    # the 4-byte time. grep -b gives their offsets.
    while IFS=: read -r offset _; do
        flags=$(od -An -t u1 -j $((offset + 3)) -N 1 "$file" | tr -d ' ')
        ((flags & 0xE0)) && continue
        streams=$((streams + 1))
        stamp=$(od -An -t u4 -j $((offset + 4)) -N 4 "$file" | tr -d ' ')
        [ "$stamp" = 0 ] ||
            stamped+=("${file#"$prefix"/}: the gzip stream at $offset has the time $stamp ($(date -u -d "@$stamp"))")
    done < <(LC_ALL=C grep -obaP '\x1f\x8b\x08' "$file" || true)
done < <(find "$prefix" -type f \( -iname '*.dll' -o -iname '*.exe' \) -print0 | sort -z)

check "$prefix holds DLLs and programs ($count)" [ "$count" -gt 0 ]
check "they embed gzip streams, as Qt6Core.dll does ($streams)" [ "$streams" -gt 0 ]
((${#stamped[@]} == 0)) || printf '    %s\n' "${stamped[@]}"
check "no PE header and no gzip stream carries a time" [ "${#stamped[@]}" -eq 0 ]
finish
