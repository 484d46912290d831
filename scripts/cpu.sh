#!/usr/bin/env bash
# How much processor time the programs take in a real window: each
# program runs under Xvfb (Mesa's software renderer, so every present
# costs what it costs on a machine without a graphics card), is brought
# into one state after another, and the processor time the process itself
# used in that state (user + system, from /proc/PID/stat) is printed as a
# share of one core, with the X server's share beside it.
#
#   scripts/cpu.sh [--seconds N] [--display :N] [--plotter PATH] [--duel PATH]
#
# The programs default to build/release (cmake --preset release). Needs
# xvfb and xdotool (scripts/deps.sh installs them). A figure measures
# this machine at this moment: compare two builds by running both here,
# one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
display=:57
plotter=build/release/plotter/plotter
duel=build/release/duel/duel
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --plotter) plotter=$2; shift 2 ;;
    --duel) duel=$2; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "cpu.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
for p in "$plotter" "$duel"; do
  [ -x "$p" ] || { echo "cpu.sh: $p is missing: build it first (cmake --preset release)" >&2; exit 2; }
done
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "cpu.sh: $tool is missing: run scripts/deps.sh" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb=""
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A screen large enough for the windows' default size (twice the picture).
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
unset WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy   # a tone opens a device, as on a machine with sound
export HOME=$work LIBGL_ALWAYS_SOFTWARE=1

ticks=$(getconf CLK_TCK)
# Processor time of process $1 so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# start PROGRAM ARG...: runs it and waits for its window; sets $program
# and $window.
start() {
  "$@" </dev/null >"$work/out.log" 2>&1 &
  program=$!
  window=$(xdotool search --sync --onlyvisible --pid "$program" 2>/dev/null | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  winw=$WIDTH
  winh=$HEIGHT
  xdotool mousemove --window "$window" $((winw - 4)) $((winh / 2))
  sleep 2
}

stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
}

# at FX FY: the window position of picture pixel (FX, FY) of a 640 x 480 picture.
at() { echo $(($1 * winw / 640)) $(($2 * winh / 480)); }

# measure LABEL: the share of a core over $seconds, added to the table,
# with the X server's share beside it (what it does to show the window).
rows=()
measure() {
  sleep 1
  local before after xbefore xafter
  before=$(cpu_ticks "$program")
  xbefore=$(cpu_ticks "$xvfb")
  sleep "$seconds"
  after=$(cpu_ticks "$program")
  xafter=$(cpu_ticks "$xvfb")
  rows+=("$(awk -v l="$1" -v t=$((after - before)) -v x=$((xafter - xbefore)) -v hz="$ticks" -v s="$seconds" \
    'BEGIN { printf "| %-52s | %6.2f %% | %6.2f %% |", l, 100 * t / hz / s, 100 * x / hz / s }')")
}

# The plotter at rest.
start "$plotter"
measure "plotter idle at its main screen"
# The Function menu pulled down.
xdotool mousemove --window "$window" $(at 45 10) click 1
measure "plotter with a pull-down menu open"
# Function/Create: the input box.
xdotool mousemove --window "$window" $(at 45 30) click 1
measure "plotter with an input box open"
stop

# The mouse moving without pause over the graph area, 20 moves a second.
start "$plotter"
moves=()
for i in $(seq 0 $((seconds * 20 + 40))); do
  moves+=(mousemove --window "$window" $(at $((120 + (i * 7) % 400)) $((100 + (i * 13) % 280))) sleep 0.05)
done
xdotool "${moves[@]}" &
mover=$!
measure "plotter while the mouse moves (20 moves a second)"
kill "$mover" 2>/dev/null || true
wait "$mover" 2>/dev/null || true
stop

# The game's map size question.
start "$duel"
measure "duel at its size question"
stop

# Both players turning on the spot (so that nobody wins), 400 ms frames.
start "$duel" --size 20 --seed 1
xdotool keydown a keydown Left
measure "duel with both players holding keys, 400 ms frames"
xdotool keyup a keyup Left
stop

echo "| state ($seconds s each) | program | X server |"
echo "|---|---|---|"
printf '%s\n' "${rows[@]}"
