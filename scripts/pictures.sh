#!/usr/bin/env bash
# Makes the pictures of the user guide in docs/images/ from what the
# programs themselves draw: the plotter's pictures with plotter --render,
# the others with the screenshot tool, which runs a program on the
# headless backend with its command line and a script of input
# (tools/screenshot.cpp lists the steps). No display is needed.
#
# One line per picture below; to add one, add a line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=build/pictures
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target plotter screenshot
out=docs/images
mkdir -p "$out"

# render NAME [PLOTTER ARGUMENT]...: the start screen with its functions drawn.
render() {
  local name=$1
  shift
  "$build/plotter/plotter" --render "$out/$name.png" "$@"
  echo "$out/$name.png"
}
# shoot NAME plotter|duel [ARGUMENT | @STEP]...: the screen after a script.
shoot() {
  local name=$1
  shift
  "$build/data/screenshot" "$out/$name.png" "$@"
  echo "$out/$name.png"
}

render plotter-start
render plotter-graphs 'sin(x)*2' 'sqr(x,2)/4-3' '1/x' 'abs(x)-1' 'e(x/2)-4'
render plotter-implicit --view 0,0,0.02 'x*x/9+y*y/4-1'
render plotter-parametric --view 0,0,0.0125 '3*sin(2*t);2*cos(3*t)'
render plotter-russian --lang ru --style 2 'sin(x)*3' 'x*x+y*y-16' 'ln(x)'
render plotter-latin --lang lat --style 3 'frac(x)' 'trunc(x/2)' 'sng(x)*2'
# The README's worksheet example: style 2, the coordinate window alone, as SVG.
"$build/plotter/plotter" --render "$out/plotter-worksheet.svg" --style 2 --plot-only --view 0,1,0.02 \
  'sqr(x,2)/4-2' 'sin(x)*2'
echo "$out/plotter-worksheet.svg"
shoot duel-game duel --size 12 --seed 7 @hold:17,2000 @down:200 @down:205 @wait:1500 @hold:157,1200 @hold:29,800
# Research/Research on sin(x)*3 with the default interval and step.
shoot plotter-research plotter 'sin(x)*3' @wait:20 @click:267,10 @wait:30 @move:250,38 @wait:30 \
  @click:250,38 @wait:30 @enter @wait:60 @enter @wait:60 @enter @wait:500
# Function/3D with the default region, points and stride, zoomed out twice,
# then the full picture coloured by height (Space). The text is drawn at
# start as an implicit curve first, so its three questions are answered.
shoot plotter-3d plotter 'sin(x)*cos(y)*3' @wait:20 @enter @wait:60 @enter @wait:60 @enter @wait:120000 @click:47,10 @wait:30 @move:30,110 @wait:30 \
  @click:30,110 @wait:30 @enter @wait:60 @enter @wait:60 @enter @wait:3000 @type:- @wait:200 \
  @type:- @wait:200 '@type: ' @wait:3000
