#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite from
# clean build folders: the fuzz run, the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the suite itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

rm -rf build/fuzz build/asan build/test

echo "== fuzzing the expression engine, the plotter, the duel and the dialogs"
# Every target for FUZZ_SECONDS (60 by default), side by side on up to four
# cores; an input that fails is kept in fuzz/regressions and fails the run.
scripts/fuzz.sh --seconds "${FUZZ_SECONDS:-60}" --jobs "$(( jobs < 4 ? jobs : 4 ))"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/asan -j "$jobs"
(cd build/asan && ctest --output-on-failure -j "$jobs")

echo "== tests"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs")
