#!/usr/bin/env bash
# desktop-entry.sh FILE...: each desktop entry passes desktop-file-validate
# without errors or warnings. Exits 77 (skipped) where the validator is not
# installed.
set -euo pipefail

if ! command -v desktop-file-validate >/dev/null; then
    echo "skipped: desktop-file-validate not found (Debian package desktop-file-utils)"
    exit 77
fi
for entry in "$@"; do
    report="$(desktop-file-validate "$entry" 2>&1)" || { echo "$report"; exit 1; }
    if grep -qiE 'error|warning' <<<"$report"; then
        echo "$report"
        exit 1
    fi
    [ -z "$report" ] || echo "$report"
    echo "valid: $entry"
done
