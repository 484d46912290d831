#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
#
#   scripts/deps.sh [--web]
#
# --web adds what the web build and its browser check need: emscripten
# (with node), Chromium and Python.
# Another package manager may hold the apt lock (a fresh cloud machine runs
# unattended upgrades at boot): apt then waits for it, up to ten minutes.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev llvm-14 libgtest-dev libgmock-dev
          libbenchmark-dev libsdl2-dev zlib1g-dev console-setup-linux hershey-fonts-data
          desktop-file-utils appstream dpkg-dev lintian man-db xvfb cmark-gfm
          libmuparser-dev valgrind   # these two for bench_expr's comparison only
          librsvg2-bin)              # rsvg-convert: the tests read the SVG pictures back
for arg in "$@"; do
  case "$arg" in
    --web) packages+=(emscripten nodejs chromium python3) ;;
    *) echo "usage: $0 [--web]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  lock=(-o DPkg::Lock::Timeout=600)
  echo "Installing: ${missing[*]}"
  echo "(if another apt or dpkg holds the lock, this waits up to 10 minutes for it)"
  $sudo apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
