#!/usr/bin/env bash
# Builds Qivaro for 64-bit Windows on this Debian machine: cross-builds Qt and
# the batch libraries from Debian's own source packages with mingw-w64, keeps
# them in a cache folder outside the repository, then builds qivaro.exe and
# qivaro-batch.exe (and the tests that run under Wine) into build-windows/ and
# packs them as Qivaro-<version>-win64.zip and Qivaro-<version>-setup.exe there.
#
#   bash scripts/build-windows.sh          everything
#   bash scripts/build-windows.sh deps     only the libraries (the long part)
#
# QIVARO_WINDOWS_CACHE names the cache folder (default
# ${XDG_CACHE_HOME:-~/.cache}/qivaro-windows). The first run spends hours of
# processor time, mostly on Qt; a later one takes minutes.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/windows/folders.sh"
BUILD="$ROOT/build-windows"

source "$ROOT/scripts/install-packages.sh"
qivaro_install_packages g++-mingw-w64-x86-64-posix mingw-w64-tools cmake ninja-build pkg-config \
    dpkg-dev perl ccache nsis zip wine64 qt6-base-dev qt6-base-dev-tools qt6-translations-l10n iso-codes

bash "$ROOT/scripts/windows/libraries.sh"
[ "${1:-all}" = deps ] && exit 0

bash "$ROOT/scripts/windows/program.sh" "$BUILD"
bash "$ROOT/scripts/windows/package.sh" "$BUILD"
