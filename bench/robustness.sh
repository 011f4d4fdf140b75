#!/usr/bin/env bash
# Robustness figures (docs/BENCHMARKS.md, "Robustness"): the program started
# on a virtual X display in working folders whose stored background is hostile
# (made by bench/hostile_backgrounds.cpp): a FIFO, a progressive JPEG of
# 8192 x 8192 whose AC scan comes 10 000 times, a progressive CMYK JPEG of 181
# bytes claiming 8192 x 8192; large JPEGs, baseline and progressive, among
# them photos of 8000 x 8000 and 12000 x 9000; and no background for
# comparison. Each case runs
# three times: the start-up benchmark program (the program's own main(), which
# bench/idleprobe.cpp ends once its window is shown and idle) under
# /usr/bin/time -v, for the wall time to the first window and the peak
# resident memory. A run with no window after 90 s is stopped.
#   [QIVARO_ROBUSTNESS_CASES="case..."] bash bench/robustness.sh [PROGRAM]
# QIVARO_ROBUSTNESS_CASES: only these cases (folder names, see
# bench/hostile_backgrounds.cpp); by default all.
# PROGRAM: the start-up benchmark program of another build, for the figures
# before a change; by default build-bench/bench/bench_startup_qivaro.
set -euo pipefail
QIVARO_BUILD="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-bench"
QIVARO_CMAKE_OPTIONS="-DQIVARO_BENCH=ON"
QIVARO_BUILD_TARGETS="bench_startup_qivaro hostile_backgrounds"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh" xvfb xauth time
# The rest runs on a virtual display of its own.
if [ -z "${QIVARO_ON_VIRTUAL_DISPLAY:-}" ]; then
    QIVARO_ON_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi
PROGRAM="$(realpath "${1:-$QIVARO_BUILD/bench/bench_startup_qivaro}")"
export QT_QPA_PLATFORM=xcb

CASES="$(mktemp -d)"
trap 'rm -rf "$CASES"' EXIT
"$QIVARO_BUILD/bench/hostile_backgrounds" "$CASES"

echo "== robustness: $PROGRAM"
for case in ${QIVARO_ROBUSTNESS_CASES:-none fifo many-scans cmyk-8192 largest-jpeg largest-cmyk photo-8000 \
    photo-8000-progressive photo-12000x9000 photo-12000x9000-progressive}; do
    times=()
    peaks=()
    for _ in 1 2 3; do
        report="$(cd "$CASES/$case" && /usr/bin/time -v timeout 90 "$PROGRAM" 2>&1 >/dev/null)" || true
        if grep -q 'exited with non-zero status 124' <<<"$report"; then
            times+=("no window after 90 s")
        else
            times+=("$(awk '/Elapsed \(wall clock\)/ { n = split($NF, t, ":"); printf "%.2f s", t[n-1] * 60 + t[n] }' <<<"$report")")
        fi
        peaks+=("$(awk '/Maximum resident set size/ { printf "%.1f MiB", $NF / 1024 }' <<<"$report")")
    done
    printf '%s: first window %s; peak resident %s\n' "$case" \
        "$(IFS=,; echo "${times[*]}" | sed 's/,/, /g')" "$(IFS=,; echo "${peaks[*]}" | sed 's/,/, /g')"
done
