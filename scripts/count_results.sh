#!/usr/bin/env bash
# Counts what a log of scripts/test.sh reports, over every suite that ran,
# as one line "N passed, N failed": CTest's summaries (each test), the
# browser check's cases, the installation check's checks (and any other
# "NAME: N passed, N failed" line a step prints), each fuzz target (one,
# failed when it found a failing input) and the number-text comparison of
# the two builds (one). A run that failed (STATUS not 0) where the log
# shows no failure, such as a build that stopped, counts one failed.
#
#   scripts/count_results.sh LOG [STATUS]
set -euo pipefail
log=$1
status=${2:-0}
awk -v status="$status" '
  /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$/ {
    passed += $NF - $4; failed += $4; next
  }
  /^browser check: [0-9]+ cases, [0-9]+ failed/ {
    n = $3; f = $5; sub(",", "", f); passed += n - f; failed += f; next
  }
  /^fuzz [^ :]+: [0-9]+ inputs in .*, [0-9]+ failing$/ {
    if ($(NF - 1) == 0) passed++; else failed++
    next
  }
  /^number text: the same in both builds/ { passed++; next }
  /^[A-Za-z][^:]*: [0-9]+ passed, [0-9]+ failed$/ {
    p = $(NF - 3); sub(",", "", p); passed += p; failed += $(NF - 1); next
  }
  END {
    if (status != 0 && failed == 0) failed = 1
    printf "%d passed, %d failed\n", passed, failed
  }
' "$log"
