#!/usr/bin/env bash
# Counts the instructions of one evaluation of each of bench_expr's six
# compared texts, the prepared form beside muParser, under callgrind.
#
#   scripts/expr_instructions.sh [BENCH_EXPR]
#
# BENCH_EXPR defaults to build/bench/bench/bench_expr (the bench preset).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/bench/bench/bench_expr}
names=(circle sin_cos_quotient cubic ln_quotient nested_ten parameters)
evaluations=100000  # 50 rounds of 2,000, as bench_expr --rounds runs them
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {  # engine, index
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect='*RoundOf*' \
    "$bench" --rounds="$1:$2" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
printf '%-18s %8s %9s %6s\n' text ours muparser ratio
for i in "${!names[@]}"; do
  ours=$(( $(count ours "$i") / evaluations ))
  mu=$(( $(count muparser "$i") / evaluations ))
  printf '%-18s %8d %9d %6s\n' "${names[$i]}" "$ours" "$mu" "$(awk -v a="$ours" -v b="$mu" 'BEGIN { printf "%.2f", a / b }')"
done
