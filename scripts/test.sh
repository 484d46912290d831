#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite from
# clean build folders: the quick suite (strict warnings), the suite without
# the window backend, the Release build as packaged (hardened, -O3, strict
# warnings) with its suite and the check of an installation and a Debian
# package from it (lintian included), the fuzz run, and the suite under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=${JOBS:-$(nproc)}  # JOBS caps the parallel jobs on a shared machine
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

rm -rf build/dev build/nosdl build/release build/fuzz build/asan

echo "== tests"
cmake --preset dev -DSTRICT_WARNINGS=ON >/dev/null
cmake --build build/dev -j "$jobs"
ctest --test-dir build/dev --output-on-failure -j "$jobs"

echo "== tests without the window backend (no SDL2)"
cmake -S . -B build/nosdl -G Ninja -DPLATFORM_SDL=OFF -DSTRICT_WARNINGS=ON >/dev/null
cmake --build build/nosdl -j "$jobs"
ctest --test-dir build/nosdl --output-on-failure -j "$jobs"

echo "== Release build, and its installation and package"
cmake --preset release -DSTRICT_WARNINGS=ON >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"
scripts/install_check.sh build/release

echo "== fuzzing the expression engine and its prepared form, the plotter, the duel and the dialogs"
# Every target for FUZZ_SECONDS (60 by default), side by side on up to five
# cores; an input that fails is kept in fuzz/regressions and fails the run.
scripts/fuzz.sh --seconds "${FUZZ_SECONDS:-60}" --jobs "$(( jobs < 5 ? jobs : 5 ))"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"
