#!/usr/bin/env bash
# Checks that static libraries call only down their layers.
#
#   scripts/check_link_layers.sh LIBRARY...
#
# The libraries are given from the bottom layer up. The check fails when a
# library uses a symbol that only a library after it defines: a call up the
# layers, which the link alone does not catch once the upper object is in
# the program for another reason.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 LIBRARY... (bottom layer first)" >&2
  exit 2
fi

status=0
libs=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Strong definitions only: inline functions and templates (weak) are in
# every object that uses them.
for ((i = 0; i < ${#libs[@]}; i++)); do
  nm -g --defined-only "${libs[i]}" 2>/dev/null | awk -v lib="${libs[i]##*/}" '$2 ~ /^[TDBR]$/ { print $3, lib }' > "$work/defined.$i"
done
for ((i = 0; i < ${#libs[@]}; i++)); do
  : > "$work/above"
  for ((j = i + 1; j < ${#libs[@]}; j++)); do cat "$work/defined.$j" >> "$work/above"; done
  if hits=$(nm -u "${libs[i]}" 2>/dev/null | awk '$1 == "U" { print $2 }' | sort -u |
            awk 'NR == FNR { where[$1] = $2; next } $1 in where { print "  " $1 " (defined in " where[$1] ")" }' "$work/above" -); [ -n "$hits" ]; then
    echo "${libs[i]##*/} uses symbols of the layers above it:" >&2
    echo "$hits" | c++filt >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "${#libs[@]} libraries; each uses only itself and the layers below it."
exit $status
