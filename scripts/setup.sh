#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds
# Qivaro into build/. Sourced by run.sh and test.sh; takes extra package names.
set -euo pipefail

QIVARO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QIVARO_BUILD="$QIVARO_ROOT/build"

qivaro_install_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

qivaro_build() {
    cmake -S "$QIVARO_ROOT" -B "$QIVARO_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$QIVARO_BUILD" --parallel "$(nproc)"
}

qivaro_install_packages cmake g++ make qt6-base-dev qt6-translations-l10n fonts-arphic-uming "$@"
qivaro_build
