#!/usr/bin/env bash
# Runs the real plotter on a lesson in an X display (Xvfb) and ends it every
# way a session can end, then reads the files it leaves, byte for byte:
# SIGTERM, SIGHUP and SIGINT (ended as the window's close button: exit 1),
# the display going away, SIGKILL at rest, four sessions on one file, and
# no display at all. The change in each session is an expression given on
# the command line (x/2), which the lesson did not hold; each end comes
# once the session reached its main loop (it is saved at rest then).
#   lesson_ends_test.sh PLOTTER      (skipped with 77 without Xvfb)
set -u
plotter=$(realpath "$1")
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
work=$(mktemp -d)
servers=()
cleanup() {
  for s in "${servers[@]}"; do kill "$s" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# Starts an X server; sets display and server.
start_x() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
  server=$!
  servers+=("$server")
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
  display=":$(head -n 1 "$work/display")"
}

# Starts the plotter on the lesson L in the work folder; sets child.
start_plotter() {  # display, expression
  (cd "$work/l" && exec env -i PATH="$PATH" HOME="$work/home" SDL_AUDIODRIVER=dummy DISPLAY="$1" \
     "$plotter" --lesson L "$2" </dev/null >/dev/null 2>>"$work/err") &
  child=$!
}

fresh_lesson() {
  rm -rf "$work/l" "$work/home" "$work/err"
  mkdir -p "$work/l" "$work/home"
  printf 'f = sin(x)\r\n# by hand\r\n' >"$work/l/L"
}

expect_file() {  # what, file, contents
  if [ "$(cat "$2" 2>/dev/null)" != "$(printf "$3")" ]; then
    fail "$1: $2 holds '$(cat "$2" 2>/dev/null)'"
  fi
}

expect_names() {  # what, names in the lesson's folder
  local names
  names=$(cd "$work/l" && ls -A | tr '\n' ' ')
  [ "$names" = "$2" ] || fail "$1: the folder holds '$names', not '$2'"
}

# Waits until the session was saved at rest (its main loop runs), at most
# 20 s: a loaded machine starts slowly, and a session that never reached
# its main loop rightly writes nothing.
wait_saved() {
  for _ in $(seq 200); do
    [ "$(cat "$work/l/L")" != "$(printf 'f = sin(x)\r\n# by hand\r\n')" ] && return
    sleep 0.1
  done
}

start_x
kept='f = sin(x)\r\nf = x/2\r\n# by hand\r\n'

for signal in TERM HUP INT; do
  fresh_lesson
  start_plotter "$display" x/2
  wait_saved
  kill -s "$signal" "$child"
  wait "$child"
  code=$?
  [ "$code" -eq 1 ] || fail "SIG$signal: exit code $code, not the close button's 1"
  expect_file "SIG$signal" "$work/l/L" "$kept"
  expect_names "SIG$signal" "L "
done

fresh_lesson
start_plotter "$display" x/2
wait_saved
sleep 0.5
kill -s KILL "$child"
wait "$child" 2>/dev/null
expect_file "SIGKILL at rest" "$work/l/L" "$kept"
expect_names "SIGKILL at rest" "L "

# Four sessions on one file, all started before any has saved: the first
# to save writes the file, each other one goes to a name of its own.
fresh_lesson
sessions=()
for e in x/2 x/3 x/4 x/5; do
  start_plotter "$display" "$e"
  sessions+=("$child")
  sleep 0.1
done
for _ in $(seq 200); do [ -f "$work/l/L.new.3" ] && break; sleep 0.1; done
sleep 0.5
kill -s TERM "${sessions[@]}"
wait "${sessions[@]}"
expect_names "four sessions" "L L.new L.new.2 L.new.3 "
found=""
for f in L L.new L.new.2 L.new.3; do
  text=$(cat "$work/l/$f")
  e=${text#*f = sin(x)$'\r\n'f = }
  e=${e%%$'\r\n'*}
  expect_file "four sessions" "$work/l/$f" "f = sin(x)\\r\\nf = $e\\r\\n# by hand\\r\\n"
  found="$found $e"
done
echo "four sessions:$found"
[ "$(echo $found | tr ' ' '\n' | sort | tr '\n' ' ')" = "x/2 x/3 x/4 x/5 " ] || fail "four sessions: the files hold$found"
[ "$(grep -c 'changed on disk' "$work/err")" -eq 3 ] || fail "four sessions: $(cat "$work/err")"

# The display goes away: the session is written before the exit.
fresh_lesson
start_plotter "$display" x/2
wait_saved
kill "$server"
wait "$server" 2>/dev/null
wait "$child"
code=$?
[ "$code" -eq 1 ] || fail "display gone: exit code $code"
expect_file "display gone" "$work/l/L" "$kept"

# No display: the session never started and writes nothing.
fresh_lesson
start_plotter "" x/2
wait "$child"
expect_file "no display" "$work/l/L" 'f = sin(x)\r\n# by hand\r\n'
expect_names "no display" "L "

[ "$failed" -eq 0 ] && echo "every end kept the session"
exit "$failed"
