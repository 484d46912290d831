#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite from
# clean build folders: the fuzz run, the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the suite itself, and the check of an
# installation from the last build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

rm -rf build/fuzz build/asan build/test

echo "== fuzzing the expression engine"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBUILD_FUZZERS=ON -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_expr
mkdir -p build/fuzz/corpus
build/fuzz/fuzz/fuzz_expr -max_total_time="${FUZZ_SECONDS:-60}" -max_len=255 \
  -print_final_stats=1 build/fuzz/corpus fuzz/seeds 2>&1 | tail -n 15

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/asan -j "$jobs"
(cd build/asan && ctest --output-on-failure -j "$jobs")

echo "== tests"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs")

echo "== installation"
scripts/install_check.sh build/test
