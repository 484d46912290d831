#!/usr/bin/env bash
# Builds the programs and starts one of them:
#
#   scripts/run.sh plotter|duel      in a window
#   scripts/run.sh web [PORT]        both as a web site, served on 127.0.0.1
#                                    (PORT, default 8000) until Ctrl+C
#
# The build runs JOBS jobs at a time (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
program="${1:-plotter}"
case "$program" in plotter|duel|platform_demo|web) ;; *) echo "usage: $0 plotter|duel|web [PORT]" >&2; exit 2 ;; esac
if [ "$program" = web ]; then
  port="${2:-8000}"
  case "$port" in ''|*[!0-9]*) echo "$0: the port must be a number, not '$port'" >&2; exit 2 ;; esac
  scripts/deps.sh --web
  cmake --preset web >/dev/null
  cmake --build build/web -j "$jobs" --target site
  echo "Serving the site at http://127.0.0.1:$port/ (Ctrl+C ends)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/release -j "$jobs" --target "$program"
exec "build/release/$(find build/release -name "$program" -type f -perm -u+x -printf '%P\n' | head -n 1)"
