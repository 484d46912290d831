#!/usr/bin/env bash
# Runs a program binary with a clean environment and checks that it ends
# with the failure exit (1) and writes to standard error only what it
# should: its own one line when there is no display, nothing when the
# display goes away.
#   display_test.sh PROGRAM none     no display at all
#   display_test.sh PROGRAM vanish   an X display that goes away while the
#                                    program shows its window (needs Xvfb;
#                                    skipped with 77 without it)
set -u
program="$1"
mode="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

finish() {  # exit code, what it wrote to standard error, what it should have written
  if [ "$1" -ne 1 ] || [ "$(cat "$2")" != "$3" ]; then
    echo "exit code $1 (expected 1); standard error:"
    cat "$2"
    echo "expected on standard error: ${3:-nothing}"
    exit 1
  fi
  echo "exit code 1, on standard error: ${3:-nothing}"
  exit 0
}

if [ "$mode" = none ]; then
  env -i PATH="$PATH" "$program" </dev/null >/dev/null 2>"$work/err"
  finish $? "$work/err" "$(basename "$program"): cannot open a window: no display (is DISPLAY set?)"
fi

command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { kill "$server"; echo "Xvfb did not start"; exit 1; }
display=":$(head -n 1 "$work/display")"
env -i PATH="$PATH" DISPLAY="$display" "$program" </dev/null >/dev/null 2>"$work/err" &
child=$!
sleep 2
kill "$server"
wait "$server" 2>/dev/null
for _ in $(seq 100); do kill -0 "$child" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$child" 2>/dev/null; then
  kill "$child"
  echo "the program did not end when its display went away"
  exit 1
fi
wait "$child"
finish $? "$work/err" ""
