# Sourced by the Windows scripts: what the Windows files say of their product,
# from the same sources as the rest of the project.
#   product    the product name
#   publisher  who makes it: the holders of the Debian packages' copyright
#   copyright  the copyright line, as the programs' version information has it
#   windows_version VERSION   prints VERSION in the four numbers Windows'
#              version information wants: 1.0 is 1.0.0.0
product_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
product="Watchdog Tester"
# "2026 the watchdog-tester developers": the year, then who holds the rights.
copyright_holders=$(sed -n 's/^Copyright: //p' "$product_root/packaging/copyright" | head -n1)
publisher=${copyright_holders#* }
copyright="Copyright $copyright_holders. All rights reserved."

windows_version() {
    local version=$1
    while [[ "$version" =~ ^[0-9]+(\.[0-9]+){0,2}$ ]]; do
        version+=.0
    done
    echo "$version"
}
