#!/usr/bin/env bash
# The zip an operator downloads holds exactly the folder meant, and nothing
# that ties it to a build: its entries are the files of EXPECTED (one path a
# line, sorted) under one folder named as the zip, sorted, without directory
# entries, and without extra fields (owners, access times). Unzipped into
# DESTINATION (made afresh), it is the folder the other checks start the
# program from.
#
#   folder.sh ZIP EXPECTED DESTINATION
set -euo pipefail
zip=$1
expected=$2
destination=$3
name=$(basename "$zip" .zip)

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

entries=$(unzip -Z1 "$zip")
if [ "$entries" != "$(sed "s|^|$name/|" "$expected")" ]; then
    fail "the zip's entries are not those of $expected under $name/, in that order:"
    diff <(sed "s|^|$name/|" "$expected") <(echo "$entries") >&2 || true
fi
extra_fields=$(zipinfo -v "$zip" | grep -c 'length of extra field: *[1-9]' || true)
[ "$extra_fields" -eq 0 ] || fail "$extra_fields entries carry extra fields (owners or times)"

source "$(dirname "$0")/../work_folders.sh"
fresh_folder "$destination"
unzip -q "$zip" -d "$destination"
unzipped=$(cd "$destination/$name" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$unzipped" = "$(cat "$expected")" ] || fail "the unzipped folder holds other files than $expected"

((failed)) || echo "ok: $(wc -l <"$expected") files under $name/, sorted, no directory entries, no extra fields"
exit "$failed"
