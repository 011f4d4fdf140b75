#!/usr/bin/env bash
# earlier-tables.sh MAKE_REGION_TABLE SOURCE_DIR: each region table the
# package lists as installed by an earlier release (its SHA-256 and the text
# source it came from, commit:path) is built again from that source, with
# today's generator, and has the listed sum. Skipped (77) where the
# repository's history is not at hand (a shallow clone, no git).
set -euo pipefail
make_table="$1"
source_dir="$2"
list="$source_dir/packaging/earlier-region-tables.sha256"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

count=0
while read -r sum origin; do
    case "$sum" in '#'* | '') continue ;; esac
    if ! git -C "$source_dir" cat-file -e "$origin" 2>/dev/null; then
        echo "SKIP: $origin is not in the repository's history"
        exit 77
    fi
    git -C "$source_dir" show "$origin" > "$work/source"
    # The first table's source was "code name" lines; later ones have a
    # header and tab-separated code, name and first_seen.
    case "$origin" in
        *.txt) { printf 'code\tname\tfirst_seen\n'; sed 's/ /\t/; s/$/\t-/' "$work/source"; } > "$work/regions.tsv" ;;
        *) cp "$work/source" "$work/regions.tsv" ;;
    esac
    "$make_table" "$work/regions.tsv" "$work/table.dat"
    actual="$(sha256sum < "$work/table.dat")"
    [ "${actual%% *}" = "$sum" ] || fail "$origin builds a table with SHA-256 ${actual%% *}, listed as $sum"
    count=$((count + 1))
done < "$list"
[ "$count" -ge 2 ] || fail "only $count earlier tables listed"
echo "earlier tables checks passed: $count tables"
