#!/usr/bin/env bash
# Checks that the modules of the given source folders include each other
# without a circle.
#
#   scripts/check_layers.sh duel plotter       check, print the layers
#   scripts/check_layers.sh --graph duel       also print every edge
#
# A module is a header and its source file taken together (x.h + x.cpp),
# named by its path without the extension, e.g. duel/map. Module A depends
# on module B when A's header or source includes B's header, by a path
# from the project root ("duel/map.h") or from A's own folder ("map.h").
# Only modules inside the given folders count. The check fails (exit 1)
# and names the modules of every circle when the dependencies are not
# acyclic; otherwise it prints the modules bottom-up, one layer a line:
# each module depends only on modules of earlier lines.
set -euo pipefail
cd "$(dirname "$0")/.."

graph=0
if [[ "${1:-}" == "--graph" ]]; then
  graph=1
  shift
fi
if [[ $# -eq 0 ]]; then
  echo "usage: $0 [--graph] folder..." >&2
  exit 2
fi

declare -A inside=()
files=()
for dir in "$@"; do
  dir=${dir%/}
  if [[ ! -d "$dir" ]]; then
    echo "$0: no folder $dir" >&2
    exit 2
  fi
  while IFS= read -r f; do
    files+=("$f")
    inside[${f%.*}]=1
  done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

# One "from to" line per dependency between two different modules.
edges=$(
  for f in "${files[@]}"; do
    from=${f%.*}
    here=$(dirname "$f")
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f" |
      while IFS= read -r inc; do
        if [[ -f "$inc" ]]; then
          to=${inc%.*}
        elif [[ -f "$here/$inc" ]]; then
          to=$(realpath --relative-to=. "$here/$inc")
          to=${to%.*}
        else
          continue
        fi
        if [[ "$to" != "$from" && -n "${inside[$to]:-}" ]]; then echo "$from $to"; fi
      done
  done | sort -u
)

if [[ $graph -eq 1 ]]; then
  echo "== dependencies (module -> what it includes)"
  [[ -n "$edges" ]] && echo "$edges" | awk '{print "  " $1 " -> " $2}'
fi

# Peel off layers: a module whose dependencies are all placed goes on the
# next layer. Modules left over when nothing more can be placed lie on or
# behind a circle.
declare -A placed=()
remaining=("${!inside[@]}")
layers=()
while [[ ${#remaining[@]} -gt 0 ]]; do
  layer=()
  rest=()
  for m in "${remaining[@]}"; do
    ready=1
    while read -r a b; do
      [[ "$a" == "$m" && -z "${placed[$b]:-}" ]] && { ready=0; break; }
    done <<<"$edges"
    if [[ $ready -eq 1 ]]; then layer+=("$m"); else rest+=("$m"); fi
  done
  if [[ ${#layer[@]} -eq 0 ]]; then
    echo "== include circle: these modules depend on each other in a circle" >&2
    echo "   (or on a module that does):" >&2
    for m in $(printf '%s\n' "${rest[@]}" | sort); do
      deps=$(echo "$edges" | awk -v m="$m" '$1 == m {print $2}' | tr '\n' ' ')
      echo "  $m -> $deps" >&2
    done
    # tsort names the members of the circles themselves.
    echo "$edges" | tsort 2>&1 >/dev/null |
        awk '/input contains a loop/ { if (c != "") print "  circle: " c " -> " f; c = ""; next }
           { sub(/^tsort: /, ""); if (c == "") { f = $0; c = $0 } else c = c " -> " $0 }
           END { if (c != "") print "  circle: " c " -> " f }' >&2 || true
    exit 1
  fi
  for m in "${layer[@]}"; do placed[$m]=1; done
  layers+=("$(printf '%s\n' "${layer[@]}" | sort | tr '\n' ' ')")
  remaining=("${rest[@]+"${rest[@]}"}")
done

echo "== no include circle; layers, bottom first:"
n=0
for l in "${layers[@]}"; do
  echo "  $n: $l"
  n=$((n + 1))
done
