#!/usr/bin/env bash
# Line and branch coverage of the program's own sources reached by the fuzz
# corpora: builds the replay programs with clang's source-based coverage into
# build-fuzz/coverage/, replays the kept corpus fuzz/corpus/TARGET/ and what
# fuzz/run.sh found (build-fuzz/corpus/TARGET/), and prints llvm-cov's report
# for the sources each target exercises.
#   bash fuzz/coverage.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QIVARO_BUILD="$ROOT/build-fuzz/coverage"
QIVARO_CMAKE_OPTIONS="-DCMAKE_CXX_COMPILER=clang++"
export CXXFLAGS="-fprofile-instr-generate -fcoverage-mapping" # read at the first configure
QIVARO_BUILD_TARGETS="replay_regionfile replay_settingsfile replay_historyrecord replay_picture"
source "$ROOT/scripts/setup.sh" clang llvm
PROFILES="$QIVARO_BUILD/profiles"
rm -rf "$PROFILES"
mkdir -p "$PROFILES"

report() { # target, sources...
    local target="$1"
    shift
    LLVM_PROFILE_FILE="$PROFILES/$target.profraw" "$QIVARO_BUILD/fuzz/replay_$target" \
        "$ROOT/fuzz/corpus/$target" $(ls -d "$ROOT/build-fuzz/corpus/$target" 2>/dev/null) | tail -1
    llvm-profdata merge -o "$PROFILES/$target.profdata" "$PROFILES/$target.profraw"
    llvm-cov report "$QIVARO_BUILD/fuzz/replay_$target" -instr-profile="$PROFILES/$target.profdata" \
        "${@/#/$ROOT/src/}" | sed "s|$ROOT/src/||"
}
echo "== regionfile"
report regionfile rules/regionlookup.cpp rules/regionfile.cpp rules/regionrecord.cpp rules/decimalvalue.cpp
echo "== settingsfile"
report settingsfile settings/settings.cpp common/storedtext.cpp
echo "== historyrecord"
report historyrecord history/record.cpp history/wholeappend.cpp history/history.cpp common/codepage936.cpp
echo "== picture"
report picture settings/picture.cpp settings/jpegframe.cpp
