#!/usr/bin/env bash
# Checks the include structure of source folders.
#
#   scripts/check_layers.sh [--forbid FROM:TO]... FOLDER...
#
# A module is a header with its source file (x.h + x.cpp). Every quoted
# include between modules of the given folders is an edge; the check fails
# when the edges form a circle. Each --forbid FROM:TO fails the check when
# a file under folder FROM includes a file under folder TO.
# Run from the project root; paths are the ones the includes use.
set -euo pipefail
cd "$(dirname "$0")/.."

forbid=()
folders=()
while [ $# -gt 0 ]; do
  case "$1" in
    --forbid) forbid+=("$2"); shift 2 ;;
    *) folders+=("${1%/}"); shift ;;
  esac
done
if [ ${#folders[@]} -eq 0 ]; then
  echo "usage: $0 [--forbid FROM:TO]... FOLDER..." >&2
  exit 2
fi

status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

files=$(find "${folders[@]}" -name '*.h' -o -name '*.cpp' | sort)
for f in $files; do
  from=${f%.*}
  { grep -oE '^#include "[^"]+"' "$f" || true; } | sed -E 's/^#include "(.*)"$/\1/' | while read -r inc; do
    to=${inc%.*}
    [ "$to" = "$from" ] && continue
    for dir in "${folders[@]}"; do
      case "$inc" in "$dir"/*) echo "$from $to"; break ;; esac
    done
  done
done | sort -u > "$edges"

# tsort names the members of every circle it finds on stderr.
if ! tsort "$edges" > /dev/null 2> "$edges.err"; then
  echo "Include circle among these modules:" >&2
  grep -v 'input contains a loop' "$edges.err" | sed 's/^tsort: /  /' >&2
  status=1
fi
rm -f "$edges.err"

for rule in "${forbid[@]+"${forbid[@]}"}"; do
  from=${rule%%:*}
  to=${rule#*:}
  [ -d "$from" ] || continue
  if hits=$(grep -rnE "^#include \"${to%/}/" "$from" --include='*.h' --include='*.cpp'); then
    echo "Files under $from include files under $to:" >&2
    echo "$hits" | sed 's/^/  /' >&2
    status=1
  fi
done

[ $status -eq 0 ] && echo "No include circles in ${folders[*]}; $(wc -l < "$edges") module edges."
exit $status
