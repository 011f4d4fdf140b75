#!/usr/bin/env bash
# Builds qivaro.exe, qivaro-batch.exe and the tests that run under Wine into
# the folder $1, with the toolchain file and the libraries libraries.sh made.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$1"
PREFIX="$QIVARO_WINDOWS_PREFIX"

# pkg-config finds the Windows libraries only.
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig"
export CCACHE_DIR="$QIVARO_WINDOWS_CACHE/ccache"
# The region table is made by the Windows make-region-table under Wine, with
# a Wine prefix of the cache's own; Qt and the C++ runtime are found on WINEPATH.
source "$ROOT/scripts/windows/wine-environment.sh"
# Wine passes file names to Windows programs in the locale's encoding; the
# table's name is Chinese.
export LC_ALL=C.UTF-8
cmake -G Ninja -S "$ROOT" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)"
