#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite from
# clean build folders: the quick suite (strict warnings), the suite without
# the window backend, the check of an installation from the first build,
# the fuzz run, and the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

rm -rf build/dev build/nosdl build/fuzz build/asan

echo "== tests"
cmake --preset dev -DSTRICT_WARNINGS=ON >/dev/null
cmake --build build/dev -j "$jobs"
ctest --test-dir build/dev --output-on-failure -j "$jobs"

echo "== tests without the window backend (no SDL2)"
cmake -S . -B build/nosdl -G Ninja -DPLATFORM_SDL=OFF -DSTRICT_WARNINGS=ON >/dev/null
cmake --build build/nosdl -j "$jobs"
ctest --test-dir build/nosdl --output-on-failure -j "$jobs"

echo "== installation"
scripts/install_check.sh build/dev

echo "== fuzzing the expression engine and its prepared form, the plotter, the duel and the dialogs"
# Every target for FUZZ_SECONDS (60 by default), side by side on up to five
# cores; an input that fails is kept in fuzz/regressions and fails the run.
scripts/fuzz.sh --seconds "${FUZZ_SECONDS:-60}" --jobs "$(( jobs < 5 ? jobs : 5 ))"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"
