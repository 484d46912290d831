#!/usr/bin/env bash
# Runs the fuzz targets for as long as asked, on as many cores as asked, and
# keeps every input that makes a target fail as a regression case in
# fuzz/regressions/TARGET/ (the test suite plays these on every run).
#
#   scripts/fuzz.sh [--seconds N] [--jobs N] [TARGET...]
#   scripts/fuzz.sh --coverage [TARGET...]
#
# TARGETs are expr, fastexpr, plotter, duel, dialogs, lesson and args (all by default). They run at
# the same time, each for N seconds (default 60), the cores shared out
# among them (default 1 each); with fewer cores than targets they take
# turns, splitting the time. The corpus grows in build/fuzz/corpus/TARGET
# and is kept between runs (FUZZ_BUILD names another build folder than
# build/fuzz); the seeds and the kept regression cases start it too. Every
# target gets the dictionary fuzz/dicts/numbers.dict (extreme numbers for
# every box) and its own fuzz/dicts/TARGET.dict, if any. At the end one
# line per target tells how many inputs it ran; the script fails when a
# target found a fault.
#
# --coverage fuzzes nothing: it plays the corpus (seeds, regression cases
# and build/fuzz/corpus) through the targets' replay programs built with
# clang's source-based coverage in build/coverage, prints the line coverage
# per folder and writes the lines no input reached, by file, to
# build/coverage/unreached.txt (printed too).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
jobs=0
coverage=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --coverage) coverage=1; shift ;;
    -h|--help) sed -n '2,24p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(expr fastexpr plotter duel dialogs lesson args)
[ "$jobs" -gt 0 ] || jobs=${#targets[@]}

build=$(realpath -m "${FUZZ_BUILD:-build/fuzz}")
root=$PWD

if [ "$coverage" -eq 1 ]; then
  exec scripts/fuzzcoverage.sh "$build" "${targets[@]}"
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DBUILD_FUZZERS=ON -DBUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" -j "$(( jobs < 6 ? 6 : jobs ))" --target "${targets[@]/#/fuzz_}" >/dev/null

# Byte limits per input: the expression engine reads one text (the
# prepared form's target a text and its points); the programs read scripts.
max_len() {
  case "$1" in expr) echo 255 ;; fastexpr) echo 512 ;; dialogs|lesson|args) echo 2048 ;; *) echo 4096 ;; esac
}

# The shared dictionary and the target's own, as one file.
dictionary() {
  local dict="$build/$1.dict"
  cat "$root/fuzz/dicts/numbers.dict" > "$dict"
  [ ! -f "$root/fuzz/dicts/$1.dict" ] || cat "$root/fuzz/dicts/$1.dict" >> "$dict"
  echo "$dict"
}

run_target() {  # target, seconds, processes
  local t="$1" secs="$2" procs="$3"
  local corpus="$build/corpus/$t" artifacts="$build/artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  local dict
  dict=$(dictionary "$t")
  # Several processes, or a long run, fork: a fault found is kept and the
  # run goes on. A short run on one core stops at the first fault. An
  # input still running after two minutes counts as a hang (the slowest
  # sane ones, full-screen implicit plots, take some twenty seconds).
  local mode=(-print_final_stats=1)
  if [ "$procs" -gt 1 ] || [ "$secs" -gt 120 ]; then
    mode=(-fork="$procs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  (cd "$artifacts" && "$build/fuzz/fuzz_$t" "${mode[@]}" -max_total_time="$secs" -timeout=120 \
     -max_len="$(max_len "$t")" -dict="$dict" -artifact_prefix="$artifacts/" "$corpus" \
     "$root/fuzz/seeds/$t" "$root/fuzz/regressions/$t" >"$build/fuzz-$t.log" 2>&1) || true
}

# Shares the cores out: every target one, the rest to the first ones.
declare -A procs
if [ "$jobs" -ge ${#targets[@]} ]; then
  for i in "${!targets[@]}"; do
    procs[${targets[$i]}]=$(( jobs / ${#targets[@]} + (i < jobs % ${#targets[@]} ? 1 : 0) ))
  done
  for t in "${targets[@]}"; do run_target "$t" "$seconds" "${procs[$t]}" & done
  wait
else
  share=$(( seconds * jobs / ${#targets[@]} ))
  [ "$share" -gt 0 ] || share=1
  for ((i = 0; i < ${#targets[@]}; i += jobs)); do
    for t in "${targets[@]:i:jobs}"; do run_target "$t" "$share" 1 & done
    wait
  done
fi

status=0
for t in "${targets[@]}"; do
  log="$build/fuzz-$t.log"
  execs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
  found=0
  for a in "$build/artifacts/$t"/crash-* "$build/artifacts/$t"/timeout-* "$build/artifacts/$t"/oom-* \
           "$build/artifacts/$t"/leak-*; do
    [ -f "$a" ] || continue
    name=$(basename "$a")
    if [ ! -f "fuzz/regressions/$t/$name" ]; then
      cp "$a" "fuzz/regressions/$t/$name"
      echo "$t: new regression case fuzz/regressions/$t/$name"
    fi
    found=$((found + 1))
    rm -f "$a"
  done
  echo "fuzz $t: ${execs:-0} inputs in $seconds s, $found failing"
  [ "$found" -eq 0 ] || status=1
done
exit $status
