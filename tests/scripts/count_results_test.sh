#!/usr/bin/env bash
# scripts/count_results.sh on logs of scripts/test.sh: every suite's counts
# add up, lines inside a failing test's output that merely look alike do
# not count twice, and a run that failed without a count shows a failure.
set -euo pipefail
count="$(dirname "$0")/../../scripts/count_results.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# expect NAME STATUS WANTED: the log on standard input.
expect() {
  cat >"$work/log"
  local got
  got=$("$count" "$work/log" "$2")
  if [ "$got" != "$3" ]; then
    echo "$1: '$got', wanted '$3'" >&2
    failures=$((failures + 1))
  fi
}

expect "a whole green run" 0 "1009 passed, 0 failed" <<'LOG'
== tests
[  PASSED  ] 12 tests.
100% tests passed, 0 tests failed out of 738
== the web build: its suite under node, both pages in headless Chromium
100% tests passed, 0 tests failed out of 120
number text: the same in both builds (1 2 )
ok   plotter-start
browser check: 15 cases, 0 failed, 95 s (pictures in build/web/browser-check)
100% tests passed, 0 tests failed out of 1
lintian took 9000 ms
installation: 129 passed, 0 failed
fuzz expr: 123456 inputs in 60 s, 0 failing
fuzz plotter: 789 inputs in 60 s, 0 failing
fuzz duel: 789 inputs in 60 s, 0 failing
fuzz dialogs: 789 inputs in 60 s, 0 failing
fuzz fastexpr: 789 inputs in 60 s, 0 failing
LOG

expect "failing tests, cases, checks and a fuzz target" 1 "225 passed, 7 failed" <<'LOG'
97% tests passed, 3 tests failed out of 100
The following tests FAILED:
	 12 - Foo.Bar (Failed)
browser check: 10 cases, 2 failed, 80 s (pictures in build/web/browser-check)
installation: 119 passed, 1 failed
fuzz expr: 5 inputs in 5 s, 0 failing
fuzz duel: 5 inputs in 5 s, 3 failing
LOG

# What a failing test prints comes before CTest's summary and is not a
# summary of its own: only lines of the exact forms count.
expect "look-alike lines" 1 "9 passed, 1 failed" <<'LOG'
  installation: 5 passed, 0 failed
expected: 100% tests passed, 0 tests failed out of 7 (quoted)
fuzz expr: the seeds, 0 failing
90% tests passed, 1 tests failed out of 10
LOG

expect "a build that stopped before any count" 1 "0 passed, 1 failed" <<'LOG'
== tests
FAILED: plotter/CMakeFiles/plotter.dir/main.cpp.o
LOG

expect "a step that failed after others passed" 2 "40 passed, 1 failed" <<'LOG'
100% tests passed, 0 tests failed out of 40
number text differs between the builds
LOG

expect "nothing ran" 0 "0 passed, 0 failed" </dev/null

[ "$failures" -eq 0 ]
