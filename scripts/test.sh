#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite from
# clean build folders: the quick suite (strict warnings), the web build
# (its suite under node, its number text against the native build's, both
# pages in headless Chromium against the headless backend's pictures), the
# suite without the window backend, the Release build as packaged
# (hardened, -O3, strict warnings) with its suite and the check of an
# installation and a Debian package from it (lintian included), the fuzz
# run, and the suite under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   JOBS=4 scripts/test.sh      parallel jobs (default: every core)
#
# The last line counts every suite that ran, "N passed, N failed"
# (scripts/count_results.sh), also when a step fails and ends the run; the
# exit status is then not 0. Temporary files go into one folder, removed at
# the end however the run ends.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}  # JOBS caps the parallel jobs on a shared machine

tmp=$(mktemp -d "${TMPDIR:-/tmp}/velkorin-test.XXXXXX")
export TMPDIR=$tmp
exec 3>&1 > >(tee "$tmp/log")
tee_pid=$!
finish() {
  local status=$? total
  trap - EXIT
  # The log is whole once tee has written what came before.
  exec 1>&3 3>&-
  for _ in $(seq 50); do kill -0 "$tee_pid" 2>/dev/null || break; sleep 0.1; done
  total=$(scripts/count_results.sh "$tmp/log" "$status")
  rm -rf "$tmp"
  echo "$total"
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

scripts/deps.sh --web
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

rm -rf build/dev build/web build/nosdl build/release build/fuzz build/asan

echo "== tests"
cmake --preset dev -DSTRICT_WARNINGS=ON >/dev/null
cmake --build build/dev -j "$jobs"
ctest --test-dir build/dev --output-on-failure -j "$jobs"

echo "== the web build: its suite under node, both pages in headless Chromium"
web_started=$(date +%s)
cmake --preset web -DSTRICT_WARNINGS=ON >/dev/null
cmake --build build/web -j "$jobs"
ctest --test-dir build/web --output-on-failure -j "$jobs"
# The WebAssembly build converts numbers with its C library: the same text
# for every value and the same value for every text as the native build.
native_digest=$(build/dev/tests/numtext_digest)
web_digest=$(node --no-experimental-fetch build/web/tests/numtext_digest.js)
if [ "$native_digest" != "$web_digest" ]; then
  echo "number text differs between the builds: native '$native_digest', web '$web_digest'" >&2
  exit 1
fi
echo "number text: the same in both builds ($(echo "$native_digest" | tr '\n' ' '))"
# Its pictures stay in the build folder for a look after a failure.
python3 tests/web/browser_check.py build/web/site build/dev/data/screenshot --out build/web/browser-check
echo "the web build and its checks took $(( $(date +%s) - web_started )) s"

echo "== tests without the window backend (no SDL2)"
cmake -S . -B build/nosdl -G Ninja -DPLATFORM_SDL=OFF -DSTRICT_WARNINGS=ON >/dev/null
cmake --build build/nosdl -j "$jobs"
ctest --test-dir build/nosdl --output-on-failure -j "$jobs"

echo "== Release build, and its installation and package"
cmake --preset release -DSTRICT_WARNINGS=ON >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"
scripts/install_check.sh build/release

echo "== fuzzing the expression engine and its prepared form, the plotter, the duel, the dialogs, the lesson files and both command lines"
# Every target for FUZZ_SECONDS (60 by default), side by side on up to seven
# cores; an input that fails is kept in fuzz/regressions and fails the run.
scripts/fuzz.sh --seconds "${FUZZ_SECONDS:-60}" --jobs "$(( jobs < 7 ? jobs : 7 ))"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"
