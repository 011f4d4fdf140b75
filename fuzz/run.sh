#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ with clang++, AddressSanitizer
# and UndefinedBehaviorSanitizer, and fuzzes each for a while, one after the
# other:
#   bash fuzz/run.sh [SECONDS-PER-TARGET [TARGET...]]    (default: 600, all five)
# Targets: regionfile, settingsfile, historyrecord, tablefile, picture (see the top of each
# fuzz/TARGET.cpp). Each starts from the kept corpus fuzz/corpus/TARGET/, which
# it only reads; inputs that reach new code go to build-fuzz/corpus/TARGET/, and
# an input that breaks a property or trips a sanitizer to
# build-fuzz/crashes/TARGET/. Keep such an input in fuzz/corpus/TARGET/ once the
# fault is fixed: the test suite replays that folder.
set -euo pipefail
SECONDS_PER_TARGET="${1:-600}"
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(regionfile settingsfile historyrecord tablefile picture)

QIVARO_BUILD="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-fuzz"
QIVARO_CMAKE_OPTIONS="-DCMAKE_CXX_COMPILER=clang++ -DQIVARO_FUZZ=ON"
QIVARO_BUILD_TARGETS="${TARGETS[*]/#/fuzz_}"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh" clang libclang-rt-14-dev

# The settings harness needs room for a value of 65535 bytes after position 64.
max_len() { [ "$1" = settingsfile ] && echo 65700 || echo 8192; }

# Harnesses write a file for every input: in memory where possible.
SCRATCH="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
for target in "${TARGETS[@]}"; do
    corpus="$QIVARO_BUILD/corpus/$target"
    crashes="$QIVARO_BUILD/crashes/$target"
    mkdir -p "$corpus" "$crashes"
    echo "== $target: ${SECONDS_PER_TARGET}s"
    # Harnesses make their working folders under TMPDIR; a crash leaves its
    # folder behind, so they all go into one scratch folder removed at the end.
    TMPDIR="$SCRATCH" "$QIVARO_BUILD/fuzz/fuzz_$target" "$corpus" "$QIVARO_ROOT/fuzz/corpus/$target" \
        -max_total_time="$SECONDS_PER_TARGET" -max_len="$(max_len "$target")" -timeout=10 \
        -artifact_prefix="$crashes/" -print_final_stats=1 2>&1 | tee "$QIVARO_BUILD/fuzz-$target.log" \
        | grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::|==[0-9]+==|property broken|SUMMARY|artifact_prefix)' || true
    if ls "$crashes"/* >/dev/null 2>&1; then
        echo "$target: failing inputs in $crashes" >&2
        exit 1
    fi
done
