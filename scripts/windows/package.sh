#!/usr/bin/env bash
# Packs the Windows build in the folder $1 as Qivaro-<version>-win64.zip and
# Qivaro-<version>-setup.exe there: installs it into a staging tree, zips the
# tree and builds the NSIS installer from it.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$(cd "$1" && pwd)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")"
name="Qivaro-$version-win64"
stage="$BUILD/stage"
tree="$stage/$name"

rm -rf "$stage" && mkdir -p "$stage"
cmake --install "$BUILD" --prefix "$tree" --strip >/dev/null
# The libraries are installed as built, with their symbols (the C++ runtime's
# alone are 22 MB): stripped, they are what the programs need.
find "$tree" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

rm -f "$BUILD/$name.zip"
(cd "$stage" && zip -q -r -X "$BUILD/$name.zip" "$name")

# The installer names every file it installs, so that uninstalling removes
# exactly those (and the folders they leave empty).
files="$stage/files.nsh"
{
    echo '!macro InstallFiles'
    (cd "$tree" && find . -type d | sort) | while read -r dir; do
        win="${dir#.}"; win="${win//\//\\}"
        echo "    SetOutPath \"\$INSTDIR$win\""
        (cd "$tree" && find "$dir" -mindepth 1 -maxdepth 1 -type f | sort) | while read -r file; do
            echo "    File \"$tree/${file#./}\""
        done
    done
    echo '!macroend'
    echo '!macro RemoveFiles'
    (cd "$tree" && find . -type f | sort) | while read -r file; do
        win="${file#./}"; win="${win//\//\\}"
        echo "    Delete \"\$INSTDIR\\$win\""
    done
    (cd "$tree" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
        win="${dir#./}"; win="${win//\//\\}"
        echo "    RMDir \"\$INSTDIR\\$win\""
    done
    echo '!macroend'
} > "$files"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$files" \
    -DOUTFILE="$BUILD/Qivaro-$version-setup.exe" "$ROOT/packaging/windows/qivaro.nsi"

ls -l "$BUILD/$name.zip" "$BUILD/Qivaro-$version-setup.exe"
