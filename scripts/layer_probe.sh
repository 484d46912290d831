#!/usr/bin/env bash
# Proves that the layer table (scripts/layers.txt) keeps program code away
# from the backends: in a tree made up for the purpose, a program file
# that includes a backend's header fails scripts/check_layers.sh, and the
# same file including only the platform's core passes.
#
#   scripts/layer_probe.sh
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# FILE INCLUDED: the check of FILE's folder must fail when FILE includes
# INCLUDED, a backend header.
refused=(
  "plotter/plot/probe.cpp platform/headless/headless.h"
  "plotter/shell/probe.cpp platform/sdl/sdlrun.h"
  "plotter/surface3d/probe.cpp platform/web/webrun.h"
  "duel/probe.cpp platform/sdl/sdlinput.h"
  "uikit/probe.cpp platform/headless/headless.h"
  "expr/probe.cpp platform/web/webinput.h"
  "platform/sdl/probe.cpp platform/headless/headless.h"
  "platform/probe.cpp platform/sdl/sdlrun.h"
)
status=0
for row in "${refused[@]}"; do
  read -r file included <<< "$row"
  for header in "platform/realmath.h" "$included"; do
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$(dirname "$file")"
    printf '// A probe.\n#include "%s"\n' "$header" > "$tree/$file"
    folder=${file%%/*}
    if "$project/scripts/check_layers.sh" --rules "$project/scripts/layers.txt" --root "$tree" "$folder" \
        > /dev/null 2>&1; then
      verdict=passes
    else
      verdict=fails
    fi
    want=fails
    [ "$header" = "platform/realmath.h" ] && want=passes
    if [ "$verdict" != "$want" ]; then
      echo "$file including $header $verdict the layer check; it should be that it $want" >&2
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "The layer table keeps ${#refused[@]} program and backend files from the backends' headers."
exit $status
