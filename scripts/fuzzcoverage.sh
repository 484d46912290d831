#!/usr/bin/env bash
# What the fuzz corpus reaches (scripts/fuzz.sh --coverage runs this):
#
#   scripts/fuzzcoverage.sh FUZZ_BUILD [TARGET...]
#
# Builds the targets' replay programs with clang's source-based coverage in
# build/coverage (COVERAGE_BUILD names another folder), plays every input
# of fuzz/seeds/TARGET, fuzz/regressions/TARGET and FUZZ_BUILD/corpus/TARGET
# through them, and prints the line coverage of the product's folders and
# the lines no input reached, by file (also kept in unreached.txt in the
# coverage build folder).
set -euo pipefail
cd "$(dirname "$0")/.."

fuzzbuild="$1"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(expr fastexpr plotter duel dialogs lesson args)
cov=$(realpath -m "${COVERAGE_BUILD:-build/coverage}")
profdata=llvm-profdata-14
llvmcov=llvm-cov-14
command -v "$llvmcov" >/dev/null || { echo "fuzzcoverage: $llvmcov is missing (scripts/deps.sh installs llvm-14)" >&2; exit 1; }

if [ ! -f "$cov/build.ninja" ]; then
  flags="-fprofile-instr-generate -fcoverage-mapping"
  cmake -S . -B "$cov" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
fi
replays=()
for t in "${targets[@]}"; do replays+=("fuzz_${t}_replay"); done
cmake --build "$cov" -j 6 --target "${replays[@]}" >"$cov/build.log" 2>&1 || { cat "$cov/build.log"; exit 1; }

rm -rf "$cov/profiles"
mkdir -p "$cov/profiles"
objects=()
for t in "${targets[@]}"; do
  program="$cov/fuzz/fuzz_${t}_replay"
  objects+=(-object "$program")
  # One profile per input folder; a failing input stops its folder's
  # replay without a profile, so it is named.
  for dir in "fuzz/seeds/$t" "fuzz/regressions/$t" "$fuzzbuild/corpus/$t"; do
    [ -d "$dir" ] || continue
    name=$(echo "$dir" | tr '/' '_')
    if ! LLVM_PROFILE_FILE="$cov/profiles/$t-$name.profraw" "$program" "$dir" >"$cov/replay-$t.log" 2>&1; then
      echo "fuzzcoverage: an input of $dir fails: $(grep -v '^/' "$cov/replay-$t.log" | head -n 3)" >&2
    fi
  done
done
# The programs share inline functions from headers, compiled alike in each;
# the merge notes that they differ in hash and keeps them apart.
"$profdata" merge -sparse "$cov"/profiles/*.profraw -o "$cov/corpus.profdata" 2>"$cov/merge.log"

# The product's sources only: no tests, fuzz targets or generated files.
"$llvmcov" export -format=lcov -instr-profile="$cov/corpus.profdata" "${objects[@]:1}" 2>"$cov/export.log" \
  -ignore-filename-regex='(^|/)(tests|fuzz|build|bench|examples)/' >"$cov/corpus.lcov"

root=$PWD
awk -v root="$root/" '
  /^SF:/ { file = substr($0, 4); sub("^" root, "", file); next }
  /^DA:/ {
    split(substr($0, 4), f, ",")
    line = f[1] + 0; hit = f[2] + 0
    if (seen[file, line]++) next
    split(file, parts, "/")
    folder = parts[1] "/"
    total[folder]++; if (hit > 0) reached[folder]++
    if (hit == 0) missed[file] = missed[file] " " line
  }
  END {
    printf "%-10s %8s %8s %8s\n", "folder", "lines", "reached", "percent"
    n = split("plotter/ duel/ uikit/ expr/ platform/", order, " ")
    for (i = 1; i <= n; i++) {
      d = order[i]
      if (!(d in total)) continue
      printf "%-10s %8d %8d %7.1f%%\n", d, total[d], reached[d], 100 * reached[d] / total[d]
    }
    for (file in missed) {
      m = split(substr(missed[file], 2), ls, " ")
      # Sort the lines, then join runs into ranges.
      for (a = 2; a <= m; a++) { v = ls[a] + 0; b = a - 1; while (b > 0 && ls[b] + 0 > v) { ls[b + 1] = ls[b]; b-- } ls[b + 1] = v }
      out = ""; start = ls[1] + 0; prev = start
      for (a = 2; a <= m + 1; a++) {
        v = a <= m ? ls[a] + 0 : -1
        if (v == prev + 1) { prev = v; continue }
        out = out (out == "" ? "" : ",") (start == prev ? start : start "-" prev)
        start = v; prev = v
      }
      print file ": " out > "/dev/stderr"
    }
  }' "$cov/corpus.lcov" 2> >(sort >"$cov/unreached.txt")
wait
echo
echo "Lines not reached (also in $cov/unreached.txt):"
cat "$cov/unreached.txt"
