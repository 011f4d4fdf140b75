#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds
# Qivaro into build/. Sourced by the scripts under scripts/, bench/ and fuzz/;
# takes extra package names.
# A sourcing script may set QIVARO_BUILD (another build folder),
# QIVARO_CMAKE_OPTIONS (more configure options) and QIVARO_BUILD_TARGETS (build
# only these).
set -euo pipefail

QIVARO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QIVARO_BUILD="${QIVARO_BUILD:-$QIVARO_ROOT/build}"

source "$QIVARO_ROOT/scripts/install-packages.sh"

qivaro_build() {
    # shellcheck disable=SC2086 # the option and target lists split into words
    cmake -S "$QIVARO_ROOT" -B "$QIVARO_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QIVARO_CMAKE_OPTIONS:-} >/dev/null
    cmake --build "$QIVARO_BUILD" --parallel "$(nproc)" ${QIVARO_BUILD_TARGETS:+--target $QIVARO_BUILD_TARGETS}
}

qivaro_install_packages cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n fonts-arphic-uming \
    libcsv-dev libxlsxwriter-dev libzip-dev libfreexl-dev libuchardet-dev iso-codes "$@"
qivaro_build
