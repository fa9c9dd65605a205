#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages that building and testing the tester need,
# only those that are missing, from the package sources the machine is
# configured with.
#
#   scripts/install-deps.sh [PACKAGE...]
#
# Each PACKAGE named is installed too; a name of another architecture
# (wine32:i386) adds that architecture to dpkg first, which multiarch may
# answer by upgrading the native packages it shares with it (libc6 among
# them) to equal versions.
set -euo pipefail
source "$(dirname "$0")/usage.sh"

for argument in "$@"; do
    case $argument in
        -h | --help) usage; exit 0 ;;
        -*) usage_error "unknown option $argument" ;;
    esac
done

packages=(cmake ninja-build g++ qt6-base-dev fonts-dejavu-core "$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Run as root (or install these packages first): ${missing[*]}" >&2
        exit 1
    fi
    for package in "${missing[@]}"; do
        if [[ "$package" == *:* ]] && ! dpkg --print-foreign-architectures | grep -qx "${package#*:}"; then
            dpkg --add-architecture "${package#*:}"
        fi
    done
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
