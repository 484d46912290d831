#!/usr/bin/env bash
# Every source file opens with a comment that says what it holds: prints
# the .h and .cpp files under the given folders (all, when none) whose
# first line is no // comment, and fails when there is one.
#
#   scripts/check_openings.sh [FOLDER...]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- bench cli duel examples expr fuzz platform plotter tests tools uikit web
missing=0
while IFS= read -r f; do
  if ! head -n 1 "$f" | grep -q '^// .'; then
    echo "$f opens without its one-line purpose" >&2
    missing=1
  fi
done < <(find "$@" \( -name '*.h' -o -name '*.cpp' \) -type f | sort)
exit $missing
