# Sourced by the checks that work in folders of their own inside the build
# folder, and build a copy of the source there.

# fresh_folder FOLDER: FOLDER, empty, marked as this check's. A FOLDER that
# exists without the mark was not made here: the check ends with status 1
# and changes nothing.
fresh_folder() {
    local folder=$1 marker=.made-by-a-check
    if [ -e "$folder" ] && [ ! -f "$folder/$marker" ]; then
        echo "FAIL: $folder exists and was not made by a check; nothing was changed" >&2
        exit 1
    fi
    rm -rf "$folder"
    mkdir -p "$folder"
    : >"$folder/$marker"
}

# copy_source SOURCE_DIR COPY_DIR: the source as it is, into COPY_DIR: the
# files git tracks and the new ones it does not ignore, changes included.
copy_source() {
    mkdir -p "$2"
    (cd "$1" && git ls-files -z --cached --others --exclude-standard) |
        (cd "$1" && xargs -0 cp --parents --target-directory="$2" --)
}
