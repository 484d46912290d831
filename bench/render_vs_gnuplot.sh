#!/usr/bin/env bash
# plotter --render against gnuplot's png terminal, side by side: the same
# three functions (sin(x), x*x, 1/x) over the plotter's start view
# (x -9.6..9.6, y -7.2..7.2, one sample per pixel column, a grid) into a
# 640 x 480 PNG file. A benchmark only: it needs gnuplot (Debian's
# gnuplot-nox), which nothing else in the project uses.
#
#   bench/render_vs_gnuplot.sh [--plotter PATH] [--rounds N] [--runs N] [--callgrind]
#
# Rounds alternate a batch of plotter runs with a batch of gnuplot runs,
# so both see the same machine; the figure is the processor time (user +
# system) of all plotter runs over that of all gnuplot runs. With
# --callgrind, the instruction counts of one run of each as well.
set -euo pipefail
cd "$(dirname "$0")/.."

plotter=build/release/plotter/plotter
rounds=5
runs=20
callgrind=false
while [ $# -gt 0 ]; do
  case $1 in
    --plotter) plotter=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --callgrind) callgrind=true; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "render_vs_gnuplot.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x "$plotter" ] || { echo "render_vs_gnuplot.sh: $plotter is missing: build it first" >&2; exit 2; }
command -v gnuplot >/dev/null || { echo "render_vs_gnuplot.sh: gnuplot is missing (apt install gnuplot-nox)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/three.gp" <<EOF
set terminal png size 640,480
set output '$work/gnuplot.png'
set xrange [-9.6:9.6]
set yrange [-7.2:7.2]
set samples 640
set grid
plot sin(x), x*x, 1/x
EOF
run_plotter() { "$plotter" --render "$work/plotter.png" 'sin(x)' 'x*x' '1/x'; }
run_gnuplot() { gnuplot "$work/three.gp"; }

# cpu FUNCTION: the processor time of $runs runs, in seconds.
cpu() {
  local t
  TIMEFORMAT='%3U %3S'
  t=$( { time (for _ in $(seq "$runs"); do "$1"; done) ; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%.3f", a[1] + a[2] }'
}

run_plotter
run_gnuplot
p=0
g=0
for r in $(seq "$rounds"); do
  a=$(cpu run_plotter)
  b=$(cpu run_gnuplot)
  echo "round $r: plotter $a s, gnuplot $b s ($runs runs each)"
  p=$(awk -v x="$p" -v y="$a" 'BEGIN { print x + y }')
  g=$(awk -v x="$g" -v y="$b" 'BEGIN { print x + y }')
done
awk -v p="$p" -v g="$g" -v n=$((rounds * runs)) 'BEGIN {
  printf "per run: plotter %.2f ms, gnuplot %.2f ms; plotter / gnuplot = %.2fx\n", 1000 * p / n, 1000 * g / n, p / g }'
printf 'files: plotter %s bytes, gnuplot %s bytes\n' "$(stat -c %s "$work/plotter.png")" "$(stat -c %s "$work/gnuplot.png")"

if $callgrind; then
  count() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 | awk '/refs:/ { gsub(",", "", $NF); print $NF }'; }
  ip=$(count "$plotter" --render "$work/plotter.png" 'sin(x)' 'x*x' '1/x')
  ig=$(count gnuplot "$work/three.gp")
  awk -v p="$ip" -v g="$ig" 'BEGIN {
    printf "instructions: plotter %.1f M, gnuplot %.1f M; plotter / gnuplot = %.2fx\n", p / 1e6, g / 1e6, p / g }'
fi
