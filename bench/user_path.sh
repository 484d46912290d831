#!/usr/bin/env bash
# The time a user waits for an implicit curve, against muParser: for each
# text, `plotter --render` of five copies of it (the default picture,
# 111,556 points each) minus the same render without them, beside muParser
# evaluating the text at as many points (compiled once, nothing drawn,
# bench_expr --picture). The runs take turns on one core; the figures are
# medians of the rounds, with the points per picture that went to the
# rewriting evaluator.
#
#   bench/user_path.sh [--rounds N] [--core N] [BUILD] [TEXT...]
#
# BUILD defaults to build/bench (the bench preset: plotter and bench_expr);
# without TEXTs the issue's eight texts are measured, and two shorter sums.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=11
core=2
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --core) core="$2"; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
build=${1:-build/bench}
[ $# -gt 0 ] && shift
texts=("$@")
if [ ${#texts[@]} -eq 0 ]; then
  # Texts 7 and 8 as the issue describes them: 16 products of x and y in
  # 106 characters, 16 terms with sin, cos, ln, abs and arctg in 161 (whose
  # working text passes 255 characters at nearly every point); then a
  # shorter sum of each kind.
  products16="x*y+x*x-y*y+2*x*y*x-x*x*y+y*y*x-3*x*y+45*y*y-x*y*y+x*x*x-y*y*y+5*x*y*y-x*x*y*y+6*y*x*x-7*x*x*y-y*x*x*y*y*x"
  terms16="sin(x)+cos(y)+ln(abs(x)+1)+arctg(y)+sin(x*y)+cos(x-y)+ln(abs(y)+25)+arctg(x)+abs(x-2*y)+abs(y)+sin(2*x)+cos(3*y)+ln(x*x+1)+arctg(x+y)+abs(sin(x))+cos(x)*sin(y+1)"
  sum16="x*y+x*x-y*y+2*x*y-x*x*y+y*y*x-3*x+4*y-x*y*y+x*x*x-y*y*y+5*x*y-x*x*y*y+6*y-7*x*y+x*y*x*y"
  calls10="sin(x)+cos(y)-ln(abs(x)+1)+arctg(y)-sin(x*y)+cos(x-y)+ln(abs(y)+2)-arctg(x)+abs(x-y)-abs(y)"
  texts=("x*x+y*y-1" "sin(x)*cos(y)/(1+x*x)-y*0.1" "x*x*x-2*x+1-y" "ln(x)/x-y" "a*x*x+b*x+c-y"
         "((((((((((x+y))))))))))*0.5-1" "$products16" "$terms16" "$sum16" "$calls10")
fi
plotter=$build/plotter/plotter
bench=$build/bench/bench_expr
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

python3 - "$rounds" "$core" "$plotter" "$bench" "$out" "${texts[@]}" <<'EOF'
import re, statistics, subprocess, sys, time
rounds, core, plotter, bench, out = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
texts = sys.argv[6:]
pin = ["taskset", "-c", core]

def seconds(cmd):
    start = time.perf_counter()
    subprocess.run(pin + cmd, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start

def picture_ms(engine, text):
    line = subprocess.run(pin + [bench, "--picture=%s:%s" % (engine, text)], check=True,
                          capture_output=True, text=True).stdout
    ms, fallbacks = re.match(r"([0-9.]+) ms per picture, ([0-9]+) fallbacks", line).groups()
    return float(ms), int(fallbacks)

print("%-36s %5s %10s %10s %7s %10s" % ("text", "chars", "path ms", "muParser", "ratio", "fallbacks"))
for text in texts:
    path, mu = [], []
    fallbacks = picture_ms("rows", text)[1]
    for _ in range(rounds):
        full = seconds([plotter, "--render", out + "/p.png"] + [text] * 5)
        empty = seconds([plotter, "--render", out + "/p.png"])
        path.append((full - empty) * 1000 / 5)
        mu.append(picture_ms("muparser", text)[0])
    p, m = statistics.median(path), statistics.median(mu)
    shown = text if len(text) <= 36 else text[:33] + "..."
    print("%-36s %5d %10.3f %10.3f %6.2fx %10d" % (shown, len(text), p, m, p / m, fallbacks))
EOF
