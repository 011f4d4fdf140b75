#!/usr/bin/env bash
# Builds Qivaro into build-bench/ and runs every benchmark, printing its
# figures (docs/BENCHMARKS.md explains them and records a run):
#   start-up   the program against a bare Qt Widgets window (and one with a
#              line of text), alternated, on a virtual X display (Xvfb, the xcb
#              platform): spawn to shown and idle, and peak resident memory
#   handlers   the upgrade and query handlers on the real windows, on the same
#              display; the region lookup inside each timed on its own
#   lookup     lookupRegion over every code of the shipped table, median time,
#              and read calls per lookup counted with strace
#   batch      qivaro-batch over one million generated numbers (a CSV file in,
#              a CSV file out, the whole process) side by side with a copy of
#              the same bytes and with npm's idcard package, best of five
#              (bench/batch-speed.sh); the same million into an .xlsx result;
#              peak memory over ten million numbers
#   window     the batch window over the same million: a whole run, runs
#              cancelled a third of the way (click to idle), and the longest
#              its event loop went unserved while working
#   bash bench/run.sh [START-UP-ROUNDS]    (default 30)
set -euo pipefail
ROUNDS="${1:-30}"
QIVARO_BUILD="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-bench"
QIVARO_CMAKE_OPTIONS="-DQIVARO_BENCH=ON"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh" xvfb xauth strace time
BENCH="$QIVARO_BUILD/bench"
TABLE="$QIVARO_BUILD/data/地址代码库.dat"

echo "== machine"
date
lscpu | grep -E '^(Model name|CPU\(s\)|CPU max MHz)' || true
grep MemTotal /proc/meminfo
uname -sr

# A display of its own: Xvfb picks a free number and writes it to fd 3.
DISPLAY_FILE="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$DISPLAY_FILE" >/dev/null 2>&1 &
XVFB=$!
trap 'kill "$XVFB" 2>/dev/null; rm -f "$DISPLAY_FILE"' EXIT
for _ in $(seq 50); do [ -s "$DISPLAY_FILE" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$DISPLAY_FILE")" QT_QPA_PLATFORM=xcb

echo "== start-up ($ROUNDS rounds, alternated; target: at most 1.2x the time, at most 15 MiB more)"
"$BENCH/bench_startup" "$ROUNDS" "$BENCH/bench_startup_qivaro" "$BENCH/bench_bare_window" \
    "$BENCH/bench_label_window"

echo "== handlers (target: under 1 ms each apart from the region lookup)"
"$BENCH/bench_handlers" 2> >(grep -v -e '^QStandardPaths' -e 'setNetWmStateOnUnmappedWindow' >&2)

echo "== region lookup (target: median at most 20 us, at most 14 reads per lookup)"
"$BENCH/bench_rules"
reads() { # number, lookups: read calls of that many lookups of number
    strace -f -c -e trace=read,pread64 -o /dev/stdout "$BENCH/bench_lookup_reads" "$TABLE" "$2" "$1" \
        | awk '$NF == "read" || $NF == "pread64" { calls += $(NF-1) } END { print calls }' | tail -1
}
for number in 110105 659004 710000 810000 000000 512323 519004 445381; do
    base="$(reads "$number" 0)"
    many="$(reads "$number" 1000)"
    echo "read calls per lookup of $number: $(( (many - base) / 1000 ))"
done

echo "== batch (target: within 2 times the copy, at least 8 times faster than idcard; under 64 MiB for ten million rows)"
QIVARO_BUILD="$QIVARO_BUILD" bash "$(dirname "${BASH_SOURCE[0]}")/batch-speed.sh"
BATCH="$QIVARO_BUILD/src/app/qivaro-batch"
SCRATCH="$(mktemp -d)"
trap 'kill "$XVFB" 2>/dev/null; rm -f "$DISPLAY_FILE"; rm -rf "$SCRATCH"' EXIT
"$BENCH/make_batch_input" 1000000 "$SCRATCH/million.csv"
"$BATCH" "$SCRATCH/million.csv" -o "$SCRATCH/out.csv" --force --table "$TABLE" 2>&1 | head -3
echo "== batch window (target: cancel within 50 ms; the window stays responsive)"
"$BENCH/bench_batchwindow" "$SCRATCH/million.csv" "$TABLE" 10 \
    2> >(grep -v -e '^QStandardPaths' -e 'setNetWmStateOnUnmappedWindow' >&2)
/usr/bin/time -f "qivaro-batch of 1,000,000 rows, CSV to .xlsx: %e s, peak resident memory %M KiB" \
    "$BATCH" "$SCRATCH/million.csv" -o "$SCRATCH/out.xlsx" --force --table "$TABLE" 2>&1 | tail -1
"$BENCH/make_batch_input" 10000000 "$SCRATCH/ten-million.csv"
rm -f "$SCRATCH/million.csv" "$SCRATCH/out.csv" "$SCRATCH/out.xlsx"
sync # the 190 MB just made go to the disk now, not during the run timed next
/usr/bin/time -f "qivaro-batch of 10,000,000 rows: %e s, peak resident memory %M KiB" \
    "$BATCH" "$SCRATCH/ten-million.csv" -o "$SCRATCH/out.csv" --force --table "$TABLE" 2>&1 | tail -1
