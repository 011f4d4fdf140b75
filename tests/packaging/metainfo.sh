#!/usr/bin/env bash
# metainfo.sh SCREENSHOTS FILE...: each software-centre entry passes
# appstreamcli validate (offline) with no error or warning, and each of its
# screenshots is a picture in the SCREENSHOTS folder. Exits 77 (skipped) where
# the validator is not installed.
set -euo pipefail
screenshots="$1"
shift

if ! command -v appstreamcli >/dev/null; then
    echo "skipped: appstreamcli not found (Debian package appstream)"
    exit 77
fi
for metainfo in "$@"; do
    appstreamcli validate --no-net "$metainfo" || exit 1
    images="$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")"
    [ -n "$images" ] || { echo "FAIL: $metainfo has no screenshots"; exit 1; }
    for image in $images; do
        [ -f "$screenshots/$(basename "$image")" ] || { echo "FAIL: $metainfo: no $(basename "$image") in $screenshots"; exit 1; }
    done
done
