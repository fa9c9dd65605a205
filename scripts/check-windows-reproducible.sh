#!/usr/bin/env bash
# Shows that one commit gives byte-identical Windows files wherever it is
# built: clones the current commit (what is committed, not the work tree)
# twice, into folders of different names and depths, builds what ships in
# each (scripts/build-windows.sh --release-only) and compares the checksums
# of every file of the two folders, the zips and the installers. When
# build/windows/SHA256SUMS comes from a full build of the same commit with
# nothing uncommitted, its checksums must be the same too.
#
# Both builds use the one Qt for Windows in the cache folder, so the Qt DLLs
# are the same by construction; what this shows is that the tester's own
# files, the zip and the installer depend on nothing but the commit.
#
# Works in build/reproducible, which it makes afresh each time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

commit=$(git rev-parse HEAD)
work=build/reproducible
if [ -e "$work" ] && [ ! -f "$work/.made-by-check-windows-reproducible" ]; then
    echo "FAIL: $work exists and was not made by this script; nothing was changed" >&2
    exit 1
fi
rm -rf "$work"
mkdir -p "$work"
: >"$work/.made-by-check-windows-reproducible"

# Two checkouts whose paths differ in length and depth, so that a build
# folder's or source folder's name in a file would show.
checkouts=("$root/$work/a/watchdog-tester" "$root/$work/second/place/with/a/longer/name/watchdog-tester")
for checkout in "${checkouts[@]}"; do
    echo "== building $commit in $checkout"
    git clone --quiet --no-hardlinks "$root" "$checkout"
    git -C "$checkout" checkout --quiet --detach "$commit"
    "$checkout/scripts/build-windows.sh" --release-only
done

# Checksums of every file the builds made for an operator, by name.
sums() {
    (cd "$1/build/windows" && find . -maxdepth 1 -type f \( -name '*.zip' -o -name '*-setup.exe' \) -printf '%P\n' &&
        find . -mindepth 2 -path './watchdog-tester-*-win32/*' -type f -printf '%P\n') |
        LC_ALL=C sort | (cd "$1/build/windows" && xargs -d '\n' sha256sum)
}
first=$(sums "${checkouts[0]}")
second=$(sums "${checkouts[1]}")
if [ "$first" != "$second" ]; then
    echo "FAIL: the two builds of $commit differ:" >&2
    diff <(echo "$first") <(echo "$second") >&2 || true
    exit 1
fi
echo "ok: both builds of $commit gave the same $(wc -l <<<"$first") files, zip and installer:"
grep -E '\.zip$|-setup\.exe$' <<<"$first"

# The full build in build/windows, when it is of this commit and clean.
if [ -f build/windows/SHA256SUMS ]; then
    built_from=$(sed -n '1s/^# .* built from //p' build/windows/SHA256SUMS)
    if [ "$built_from" = "$(git describe --always "$commit")" ]; then
        if diff <(grep -v '^#' build/windows/SHA256SUMS | LC_ALL=C sort -k2) \
            <(grep -E '\.zip$|-setup\.exe$' <<<"$first" | LC_ALL=C sort -k2); then
            echo "ok: build/windows/SHA256SUMS, from the full build of this commit, has the same checksums"
        else
            echo "FAIL: the full build in build/windows gave other files than the two clean builds" >&2
            exit 1
        fi
    else
        echo "note: build/windows/SHA256SUMS is of $built_from, not of this commit; not compared"
    fi
fi
