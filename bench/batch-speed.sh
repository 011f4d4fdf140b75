#!/usr/bin/env bash
# Batch speed side by side: one million generated numbers (bench/make_batch_input),
# three whole processes run in turn, five rounds, the best of each:
#   qivaro-batch   the CSV file in, a CSV file out
#   copy           cat of the input and that output into a file in the same
#                  folder: the same bytes read and written, nothing decided
#   idcard         npm's idcard package (installed here, into this run's own
#                  scratch folder, run as a black box): info() on each number
#                  in one loop, no output (bench/idcard_info.js)
# Each writes a file that is not there yet: the last round's output and copy
# are removed before, untimed, so that neither pays for freeing the file it
# would replace (on this machine's ext4, mounted with discard, some 35 ms for
# qivaro-batch's 148 MB; the same run replacing its output is shown too).
# Targets: qivaro-batch within 2 times the copy (aiming for 1.5), and at least
# 8 times faster than idcard.
#   bash bench/batch-speed.sh         (builds into build-bench/ first)
# bench/run.sh runs it after its own build.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
QIVARO_BUILD="${QIVARO_BUILD:-$HERE/../build-bench}"
QIVARO_CMAKE_OPTIONS="${QIVARO_CMAKE_OPTIONS:-} -DQIVARO_BENCH=ON"
QIVARO_BUILD_TARGETS="qivaro-batch make_batch_input"
# Node.js and npm from Debian, unless the machine has them already (a Node.js
# of its own brings its own npm, which Debian's npm package would clash with).
NODE_PACKAGES=()
command -v node >/dev/null || NODE_PACKAGES+=(nodejs)
command -v npm >/dev/null || NODE_PACKAGES+=(npm)
source "$HERE/../scripts/setup.sh" "${NODE_PACKAGES[@]}"
BATCH="$QIVARO_BUILD/src/app/qivaro-batch"
TABLE="$QIVARO_BUILD/data/地址代码库.dat"
IDCARD_VERSION=4.2.0

SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
"$QIVARO_BUILD/bench/make_batch_input" 1000000 "$SCRATCH/million.csv"
npm install --prefix "$SCRATCH/npm" --no-save --no-audit --no-fund --ignore-scripts --silent "idcard@$IDCARD_VERSION"

run_ms() { # command...: wall time of one run, in ms
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}
copy() { cat "$SCRATCH/million.csv" "$SCRATCH/out.csv" > "$SCRATCH/copy"; }
batch() { "$BATCH" "$SCRATCH/million.csv" -o "$SCRATCH/out.csv" --force --table "$TABLE"; }
idcard() { node "$HERE/idcard_info.js" "$SCRATCH/npm" "$SCRATCH/million.csv"; }

batch >/dev/null 2>&1 # the output the copy copies
best_batch="" best_copy="" best_idcard=""
for _ in 1 2 3 4 5; do
    rm -f "$SCRATCH/out.csv"
    ms=$(run_ms batch); { [ -z "$best_batch" ] || [ "$ms" -lt "$best_batch" ]; } && best_batch=$ms
    ms=$(run_ms copy); { [ -z "$best_copy" ] || [ "$ms" -lt "$best_copy" ]; } && best_copy=$ms
    ms=$(run_ms idcard); { [ -z "$best_idcard" ] || [ "$ms" -lt "$best_idcard" ]; } && best_idcard=$ms
    rm -f "$SCRATCH/copy"
done
best_replacing=""
for _ in 1 2 3 4 5; do # over the output of the run before, as --force does
    ms=$(run_ms batch); { [ -z "$best_replacing" ] || [ "$ms" -lt "$best_replacing" ]; } && best_replacing=$ms
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / (b > 0 ? b : 1) }'; }
echo "input $(stat -c %s "$SCRATCH/million.csv") bytes, output $(stat -c %s "$SCRATCH/out.csv") bytes; best of five, in turn"
echo "qivaro-batch, 1,000,000 rows CSV to CSV: $best_batch ms"
echo "qivaro-batch, the same, replacing its last output: $best_replacing ms"
echo "copy of the same bytes (cat input output > copy): $best_copy ms; qivaro-batch takes $(ratio "$best_batch" "$best_copy") times that"
echo "npm idcard $IDCARD_VERSION, info() on each number: $best_idcard ms; qivaro-batch is $(ratio "$best_idcard" "$best_batch") times faster"
