# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by scripts/windows/build-qt.sh: builds something once into a cache
# folder and keeps it there, without ever touching a folder it did not make.
#
#   cached_install PREFIX RECIPE BUILD_FUNCTION REQUIRED_FILE...
#
# PREFIX is the folder the finished install goes to. It is either complete or
# absent: BUILD_FUNCTION is called as `BUILD_FUNCTION WORK STAGING`, must
# install under "$STAGING$PREFIX" (DESTDIR style) and return non-zero when a
# step fails (`set -e` does not hold inside it); only when that holds every
# REQUIRED_FILE is it moved to PREFIX, in one rename. RECIPE is the text that
# says what the install is made of: an install made with another recipe is
# built anew and replaces the old one.
#
# Beside PREFIX, in the same folder, this makes and owns:
#   PREFIX.build   the work folder, kept when a build stops half-way, so that
#                  the next run goes on where it stopped (a new recipe starts
#                  it afresh); deleted once the install is in place
#   PREFIX.old     an earlier install, for the moment it is being replaced
#   PREFIX.lock    the lock that makes a second run wait for the first
#
# An install records its recipe and a checksum of every file it holds in
# PREFIX/share/watchdog-tester/; that record is what marks it as one of ours.
# A PREFIX (or PREFIX.build, PREFIX.old) that exists, is not empty and is not
# marked as ours is refused: the run ends with status 1 and deletes nothing.

# The record of an install, relative to its folder.
cached_install_record=share/watchdog-tester

cached_install_fail() {
    echo "cached-install: $*" >&2
    return 1
}

# Whether folder $1 may be used: absent, empty, or holding marker file $2.
cached_install_owned() {
    local folder="$1" marker="$2"
    [ ! -e "$folder" ] && [ ! -L "$folder" ] && return 0
    [ -d "$folder" ] && [ ! -L "$folder" ] || return 1
    [ -z "$(ls -A "$folder")" ] || [ -f "$folder/$marker" ]
}

# Refuses the run unless every folder it may write to or delete is its own.
cached_install_check_ownership() {
    local prefix="$1"
    cached_install_owned "$prefix" "$cached_install_record/recipe" ||
        cached_install_fail "'$prefix' exists and is not an install made by this script; nothing was" \
            "changed. Empty it or remove it yourself, or choose another folder." || return 1
    cached_install_owned "$prefix.build" .watchdog-tester-cache ||
        cached_install_fail "'$prefix.build' exists and was not made by this script; nothing was changed." ||
        return 1
    cached_install_owned "$prefix.old" "$cached_install_record/recipe" ||
        cached_install_fail "'$prefix.old' exists and is not an install made by this script; nothing was" \
            "changed." || return 1
}

# Whether the install in $1 was made with recipe $2 and every file it recorded
# is still there, unchanged.
cached_install_intact() {
    local prefix="$1" recipe="$2"
    [ -f "$prefix/$cached_install_record/recipe" ] && [ -f "$prefix/$cached_install_record/files.sha256" ] &&
        [ "$(cat "$prefix/$cached_install_record/recipe")" = "$recipe" ] &&
        (cd "$prefix" && sha256sum --check --quiet --strict "$cached_install_record/files.sha256" >/dev/null 2>&1)
}

# Makes folder $1 as one of ours (marked), or empties it when it is ours.
cached_install_fresh_folder() {
    rm -rf "$1"
    mkdir -p "$1"
    : >"$1/.watchdog-tester-cache"
}

# The part of cached_install that runs with the lock held. Every step is
# checked here, since `set -e` does not hold where a caller tests the status.
cached_install_locked() {
    local prefix="$1" recipe="$2" build="$3"
    shift 3
    cached_install_check_ownership "$prefix" || return 1
    if cached_install_intact "$prefix" "$recipe"; then
        echo "cached-install: '$prefix' is complete and up to date"
        return 0
    fi
    if [ -f "$prefix/$cached_install_record/recipe" ]; then
        echo "cached-install: '$prefix' was made with another recipe or has changed; building it anew"
    fi

    local work="$prefix.build"
    if [ -f "$work/.watchdog-tester-cache" ] && [ -f "$work/recipe" ] && [ "$(cat "$work/recipe")" = "$recipe" ]; then
        echo "cached-install: going on with the build in '$work'"
    else
        cached_install_fresh_folder "$work" && printf '%s\n' "$recipe" >"$work/recipe" || return 1
    fi
    # What an earlier, cut-off install step left is not trusted.
    local staging="$work/staging"
    rm -rf "$staging" && mkdir "$staging" || return 1

    "$build" "$work" "$staging" || cached_install_fail "the build failed; the next run goes on from '$work'" || return 1

    local staged="$staging$prefix" record="$staging$prefix/$cached_install_record" file
    for file in "$@"; do
        [ -f "$staged/$file" ] || cached_install_fail "the build did not install $file" || return 1
    done
    mkdir -p "$record" && printf '%s\n' "$recipe" >"$record/recipe" || return 1
    (cd "$staged" && find . -type f ! -path "./$cached_install_record/*" -printf '%P\0' | LC_ALL=C sort -z |
        xargs -0 --no-run-if-empty sha256sum --) >"$record/files.sha256" || return 1

    # Into place: the old install (ours, or an empty folder) out of the way,
    # the new one in by a rename, then the old one deleted.
    if [ -e "$prefix" ]; then
        if [ -z "$(ls -A "$prefix")" ]; then
            rmdir "$prefix" || return 1
        else
            rm -rf "$prefix.old" && mv "$prefix" "$prefix.old" || return 1
        fi
    fi
    mv "$staged" "$prefix" || return 1
    rm -rf "$prefix.old" "$work"
    echo "cached-install: '$prefix' is complete"
}

cached_install() {
    local prefix="$1" recipe="$2" build="$3"
    shift 3
    local required=("$@")

    case "$prefix" in
        /*) ;;
        *) cached_install_fail "give an absolute folder, not '$prefix'" || return 1 ;;
    esac
    prefix="$(realpath -m "$prefix")"
    [ "$prefix" != / ] || cached_install_fail "refusing to install into /" || return 1

    # Checked before anything is made, and again once the lock is held.
    cached_install_check_ownership "$prefix" || return 1
    mkdir -p "$(dirname "$prefix")" || return 1
    local lock
    exec {lock}>"$prefix.lock" || return 1
    if ! flock --nonblock "$lock"; then
        echo "cached-install: another run is building '$prefix'; waiting for it to finish"
        flock "$lock" || return 1
    fi
    # Runs in a subshell, so that the lock is released however it ends.
    (cached_install_locked "$prefix" "$recipe" "$build" "${required[@]}")
    local status=$?
    exec {lock}>&-
    return "$status"
}
