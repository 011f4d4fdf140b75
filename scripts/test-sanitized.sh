#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole test suite under them, GUI tests included,
# as scripts/test.sh runs it. Any report - a memory error, undefined
# behaviour, a leak - fails its test; none is suppressed. Not part of
# scripts/test.sh: a second full build takes about four minutes on two cores
# (docs/BENCHMARKS.md).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QIVARO_BUILD="$ROOT/build-asan"
export QIVARO_CMAKE_OPTIONS="-DQIVARO_SANITIZE=ON"
exec bash "$ROOT/scripts/test.sh"
