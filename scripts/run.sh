#!/usr/bin/env bash
# Installs what is missing, builds, and starts Qivaro in its working folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" xdg-utils

WORK="$QIVARO_ROOT/work"
mkdir -p "$WORK"
# The built region table, where none is yet or where the one there is a table
# an earlier release built, unchanged (packaging/earlier-region-tables.sha256).
table="$WORK/地址代码库.dat"
if [ ! -e "$table" ] && [ ! -L "$table" ]; then
    cp "$QIVARO_BUILD/data/地址代码库.dat" "$table"
elif [ -f "$table" ] && [ ! -L "$table" ] \
    && grep -q "^$(sha256sum < "$table" | cut -d' ' -f1) " "$QIVARO_ROOT/packaging/earlier-region-tables.sha256"; then
    # Copied beside it, then renamed over it, as the installed launcher does.
    new="$WORK/.地址代码库.dat.new"
    rm -f -- "$new"
    cp -- "$QIVARO_BUILD/data/地址代码库.dat" "$new" && mv -f -- "$new" "$table" || rm -f -- "$new"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Qivaro needs a graphical display: run this from a desktop session, or start one with 'xvfb-run bash scripts/run.sh'." >&2
    exit 1
fi
cd "$WORK"
exec "$QIVARO_BUILD/src/app/qivaro"
