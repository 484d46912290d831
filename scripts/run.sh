#!/usr/bin/env bash
# Builds the programs and starts one of them: scripts/run.sh plotter|duel
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-plotter}"
case "$program" in plotter|duel|platform_demo) ;; *) echo "usage: $0 plotter|duel" >&2; exit 2 ;; esac
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target "$program"
exec "build/release/$(find build/release -name "$program" -type f -perm -u+x -printf '%P\n' | head -n 1)"
