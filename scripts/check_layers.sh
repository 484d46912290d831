#!/usr/bin/env bash
# Checks the include structure of source folders.
#
#   scripts/check_layers.sh [--rules FILE] [--root DIR] [--forbid FROM:TO]... FOLDER...
#
# A module is a header with its source file (x.h + x.cpp). Every quoted
# include between modules of the given folders is an edge; the check fails
# when the edges form a circle.
#
# Every quoted include of a file under the given folders must be allowed by
# the layer table (scripts/layers.txt, or FILE; "--rules none" skips it):
# the file's own folder, or a path its line of the table names. A file that
# no line of the table names fails the check too, and so does a header
# included outside the paths that its "only HEADER PATH..." line names. Each --forbid FROM:TO
# fails the check when a file under folder FROM includes a file under
# folder TO.
# Paths are the ones the includes use, from the project root (or from DIR:
# a tree of files made up to try the table, scripts/layer_probe.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

rules=scripts/layers.txt
root=.
forbid=()
folders=()
while [ $# -gt 0 ]; do
  case "$1" in
    --rules) rules="$2"; shift 2 ;;
    --root) root="$2"; shift 2 ;;
    --forbid) forbid+=("$2"); shift 2 ;;
    *) folders+=("${1%/}"); shift ;;
  esac
done
if [ ${#folders[@]} -eq 0 ]; then
  echo "usage: $0 [--rules FILE] [--root DIR] [--forbid FROM:TO]... FOLDER..." >&2
  exit 2
fi

[ "$rules" = none ] || rules=$(realpath "$rules")
cd "$root"

status=0
edges=$(mktemp)
includes=$(mktemp)
trap 'rm -f "$edges" "$includes" "$edges.err"' EXIT

# Every quoted include: "file included".
files=$(find "${folders[@]}" -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
for f in $files; do
  echo "$f"  # a file without includes still needs a layer
  { grep -oE '^#include ("[^"]+"|<[^>]+>)' "$f" || true; } | sed -E "s|^#include \"(.*)\"$|$f \\1|; s|^#include (<.*>)$|$f \\1|"
done > "$includes"

while read -r f inc; do
  case "${inc:-<}" in "<"*) continue ;; esac
  from=${f%.*}
  to=${inc%.*}
  [ "$to" = "$from" ] && continue
  for dir in "${folders[@]}"; do
    case "$inc" in "$dir"/*) echo "$from $to"; break ;; esac
  done
done < "$includes" | sort -u > "$edges"

# tsort names the members of every circle it finds on stderr.
if ! tsort "$edges" > /dev/null 2> "$edges.err"; then
  echo "Include circle among these modules:" >&2
  grep -v 'input contains a loop' "$edges.err" | sed 's/^tsort: /  /' >&2
  status=1
fi

if [ "$rules" != none ]; then
  if ! awk -v rules="$rules" '
    # How specifically a path of the table names file f: 0 when it does not.
    function score(p, f,    d) {
      if (p == f) return 100000
      if (p ~ /\/\*$/) {
        d = substr(p, 1, length(p) - 2)
        return (index(f, d "/") == 1 && index(substr(f, length(d) + 2), "/") == 0) ? 2 * length(d) + 1 : 0
      }
      return index(f, p "/") == 1 ? 2 * length(p) : 0
    }
    function folder(f) { return f ~ /\// ? substr(f, 1, match(f, /\/[^\/]*$/) - 1) : "" }
    BEGIN {
      while ((getline line < rules) > 0) {
        sub(/#.*/, "", line)
        if (split(line, w, /[ \t]+/) == 0) continue
        n = 0
        for (i = 1; i in w; i++) if (w[i] != "") word[++n] = w[i]
        if (n == 0) continue
        if (word[1] == "only") {  # a header and the only paths that may include it
          sysname[++systems] = word[2]
          users[systems] = ""
          for (i = 3; i <= n; i++) users[systems] = users[systems] " " word[i]
          continue
        }
        from[++count] = word[1]
        allowed[count] = ""
        for (i = 2; i <= n; i++) allowed[count] = allowed[count] " " word[i]
      }
    }
    # The line of the table for a file, once per file.
    !($1 in line_of) {
      best = 0; line_of[$1] = 0
      for (r = 1; r <= count; r++) {
        s = score(from[r], $1)
        if (s > best) { best = s; line_of[$1] = r }
      }
      if (line_of[$1] == 0) { print "No line of " rules " names " $1 > "/dev/stderr"; bad = 1 }
    }
    NF == 2 {
      for (r = 1; r <= systems; r++) {
        if (index($2, sysname[r]) != 1) continue
        k = split(users[r], a, " ")
        ok = 0
        for (i = 1; i <= k; i++) if (score(a[i], $1) > 0) ok = 1
        if (!ok) {
          print "  " $1 " includes " $2 " (only" users[r] " may)" > "/dev/stderr"
          bad = 1
        }
      }
      if ($2 ~ /^</) next
    }
    NF == 2 && line_of[$1] > 0 {
      if (folder($2) == folder($1)) next
      k = split(allowed[line_of[$1]], a, " ")
      for (i = 1; i <= k; i++) if (score(a[i], $2) > 0) next
      print "  " $1 " includes \"" $2 "\" (" from[line_of[$1]] " may include:" allowed[line_of[$1]] ")" > "/dev/stderr"
      bad = 1
    }
    END { exit bad }
  ' "$includes"; then
    echo "Includes that the layer table $rules does not allow (above)." >&2
    status=1
  fi
fi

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

if [ $status -eq 0 ]; then
  summary="No include circles in ${folders[*]}; $(wc -l < "$edges") module edges"
  [ "$rules" = none ] || summary="$summary; every include as $rules allows"
  echo "$summary."
fi
exit $status
