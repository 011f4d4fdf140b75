#!/usr/bin/env bash
# Installs what is missing, builds, and starts Qivaro in its working folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" xdg-utils

WORK="$QIVARO_ROOT/work"
mkdir -p "$WORK"
[ -e "$WORK/地址代码库.dat" ] || cp "$QIVARO_BUILD/data/地址代码库.dat" "$WORK/"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Qivaro needs a graphical display: run this from a desktop session, or start one with 'xvfb-run bash scripts/run.sh'." >&2
    exit 1
fi
cd "$WORK"
exec "$QIVARO_BUILD/src/app/qivaro"
