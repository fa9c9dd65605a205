#!/usr/bin/env bash
# The Qt for Windows that the build ships carries no time of its own build,
# so that Qt built again from the same source, elsewhere and later, gives
# the same files: in every DLL and program of QT_PREFIX, the time field of
# the PE header is 0 (the linker leaves it out), and so is the time field of
# every gzip stream embedded in one (Qt6Core.dll holds its MIME database as
# one, stamped unless SOURCE_DATE_EPOCH was set when Qt was configured).
#
#   qt_build_time.sh QT_PREFIX
set -euo pipefail
prefix=$1

failed=0
count=0
streams=0
while IFS= read -r -d '' file; do
    count=$((count + 1))
    # The PE header starts where the 32-bit value at 0x3C points; its time
    # field is 8 bytes into it.
    pe=$(od -An -t u4 -j 60 -N 4 "$file" | tr -d ' ')
    time=$(od -An -t u4 -j $((pe + 8)) -N 4 "$file" | tr -d ' ')
    if [ "$time" != 0 ]; then
        echo "FAIL: ${file#"$prefix"/} has the time $time ($(date -u -d "@$time")) in its PE header" >&2
        failed=1
    fi
    # gzip streams: 1f 8b, method 8 (deflate), no reserved flag bits, then
    # the 4-byte time. grep -b gives their offsets.
    while IFS=: read -r offset _; do
        flags=$(od -An -t u1 -j $((offset + 3)) -N 1 "$file" | tr -d ' ')
        ((flags & 0xE0)) && continue
        streams=$((streams + 1))
        stamp=$(od -An -t u4 -j $((offset + 4)) -N 4 "$file" | tr -d ' ')
        if [ "$stamp" != 0 ]; then
            echo "FAIL: ${file#"$prefix"/} embeds a gzip stream at $offset with the time $stamp" \
                "($(date -u -d "@$stamp"))" >&2
            failed=1
        fi
    done < <(LC_ALL=C grep -obaP '\x1f\x8b\x08' "$file" || true)
done < <(find "$prefix" -type f \( -iname '*.dll' -o -iname '*.exe' \) -print0 | sort -z)

((count > 0)) || { echo "FAIL: no DLL or program in $prefix" >&2; exit 1; }
((streams > 0)) || { echo "FAIL: no gzip stream found in $prefix, though Qt6Core.dll holds one" >&2; exit 1; }
((failed)) || echo "ok: $count DLLs and programs of $prefix, with $streams gzip streams, carry no time"
exit "$failed"
