// Speed of the expression engine: one evaluation of typical texts, the
// implicit-curve workload of one picture, and the number text; the prepared
// form side by side with muParser, where it is installed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "expr/expr.h"
#include "expr/prepared.h"

#ifdef HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

// World points on the start view's pixel grid (0.03 units per pixel).
real GridX(int k) { return ((k % 334) - 167) * 0.03; }
real GridY(int k) { return (((k / 7) % 334) - 166) * 0.03; }

void EvalText(benchmark::State& state, const char* text) {
  ResetExpressionEngine();
  const std::string t = text;
  int k = 0;
  for (auto _ : state) {
    int err = 0;
    benchmark::DoNotOptimize(EvalExpression(GridX(k), GridY(k), t, err));
    ++k;
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(EvalText, circle, "x*x+y*y-1");
BENCHMARK_CAPTURE(EvalText, sin_cos, "sin(x)*cos(y)");
BENCHMARK_CAPTURE(EvalText, cubic, "sqr(x,3)-2*x+1");
BENCHMARK_CAPTURE(EvalText, log_quotient, "log(abs(x)+1,2)/(1+x*x)");
BENCHMARK_CAPTURE(EvalText, nested_ten, "((((((((((x*x+1)*x-2)*x+3)*x-4)*x+5)*x-6)*x+7)*x-8)*x+9)*x-10)");
BENCHMARK_CAPTURE(EvalText, parameters, "a*x*x+b*x+c");
BENCHMARK_CAPTURE(EvalText, constant, "1");

// The same texts through their prepared form.
void EvalPreparedText(benchmark::State& state, const char* text) {
  ResetExpressionEngine();
  const PreparedExpression f = PrepareExpression(text);
  int k = 0;
  for (auto _ : state) {
    int err = 0;
    benchmark::DoNotOptimize(EvalPrepared(f, GridX(k), GridY(k), err));
    ++k;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(EvalPreparedText, circle, "x*x+y*y-1");
BENCHMARK_CAPTURE(EvalPreparedText, sin_cos, "sin(x)*cos(y)");
BENCHMARK_CAPTURE(EvalPreparedText, cubic, "sqr(x,3)-2*x+1");
BENCHMARK_CAPTURE(EvalPreparedText, log_quotient, "log(abs(x)+1,2)/(1+x*x)");
BENCHMARK_CAPTURE(EvalPreparedText, nested_ten, "((((((((((x*x+1)*x-2)*x+3)*x-4)*x+5)*x-6)*x+7)*x-8)*x+9)*x-10)");
BENCHMARK_CAPTURE(EvalPreparedText, parameters, "a*x*x+b*x+c");
BENCHMARK_CAPTURE(EvalPreparedText, constant, "1");

// The abscissas of the seventh derivative at the start view: each column's
// point moved by steps of 7/50, each next step divided by 1.2, so that the
// number texts carry their full 15 decimals.
void DerivativeAbscissas(std::vector<real>& xs, real x, real h, int n) {
  if (n <= 1) {
    xs.push_back(x - 0.0001);
    xs.push_back(x);
    return;
  }
  DerivativeAbscissas(xs, x - h, h / 1.2, n - 1);
  DerivativeAbscissas(xs, x + h, h / 1.2, n - 1);
}

void EvalAtDerivativePoints(benchmark::State& state, const char* text) {
  ResetExpressionEngine();
  const std::string t = text;
  std::vector<real> xs;
  for (int i = -320; i <= 320; i += 16) DerivativeAbscissas(xs, (i - 1) * 0.03, 7 / 50.0, 7);
  size_t k = 0;
  for (auto _ : state) {
    int err = 0;
    benchmark::DoNotOptimize(EvalExpression(xs[k], 0, t, err));
    if (++k == xs.size()) k = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(EvalAtDerivativePoints, sin_cos_quotient, "sin(x)*cos(x)/(1+x*x)");
BENCHMARK_CAPTURE(EvalAtDerivativePoints, nested_ten, "((((((((((x*x+1)*x-2)*x+3)*x-4)*x+5)*x-6)*x+7)*x-8)*x+9)*x-10)");

// The implicit-curve plot at the start view: 334 x 334 evaluations.
void ImplicitPlotPicture(benchmark::State& state) {
  ResetExpressionEngine();
  const std::string t = "x*x+y*y-1";
  const real s = 0.03;
  for (auto _ : state) {
    int white = 0;
    for (int i = -167; i <= 166; ++i)
      for (int j = -166; j <= 167; ++j) {
        int err = 0;
        real v = EvalExpression(i * s, j * s, t, err);
        if (err == 0 && Round(v * 10) == 0) ++white;
      }
    benchmark::DoNotOptimize(white);
  }
  state.SetItemsProcessed(state.iterations() * 334 * 334);
}
BENCHMARK(ImplicitPlotPicture)->Unit(benchmark::kMillisecond);

void NumberToText(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RealToStr(GridX(k) + 0.001 * k));
    ++k;
  }
}
BENCHMARK(NumberToText);

void TextToNumber(benchmark::State& state) {
  const std::string t = "4.987654321012345";  // a factor as the evaluator reads it
  for (auto _ : state) benchmark::DoNotOptimize(StrToReal(t));
}
BENCHMARK(TextToNumber);

void SimpsonThousand(benchmark::State& state) {
  ResetExpressionEngine();
  for (auto _ : state) benchmark::DoNotOptimize(Integrate("sin(x)*x", 0, 3, 1000, 3));
}
BENCHMARK(SimpsonThousand)->Unit(benchmark::kMillisecond);

// ---- Side by side with muParser ------------------------------------------
// Six texts, each compiled once by both engines and evaluated at the points
// of the start view's grid. The prepared form and muParser take turns in
// rounds of 2,000 evaluations; the ratio is that of the fastest rounds of
// each, measured in one run. Without muParser only the prepared form runs.

struct ComparedText {
  const char* Name;
  const char* Ours;
  const char* MuParser;
};
const ComparedText Compared[] = {
    {"circle", "x*x+y*y-1", "x*x+y*y-1"},
    {"sin_cos_quotient", "sin(x)*cos(x)/(1+x*x)", "sin(x)*cos(x)/(1+x*x)"},
    {"cubic", "x*x*x-2*x+1", "x*x*x-2*x+1"},
    {"ln_quotient", "ln(x)/x", "ln(x)/x"},
    {"nested_ten", "((((((((((x*x+1)*x-2)*x+3)*x-4)*x+5)*x-6)*x+7)*x-8)*x+9)*x-10)",
     "((((((((((x*x+1)*x-2)*x+3)*x-4)*x+5)*x-6)*x+7)*x-8)*x+9)*x-10)"},
    {"parameters", "a*x*x+b*x+c", "a*x*x+b*x+c"},
};
constexpr int RoundSize = 2000;

// The start view's pixel grid (0.03 units per pixel), as the implicit plot
// visits it; the ln quotient runs over x > 0.
std::vector<real> GridPoints(bool positive) {
  std::vector<real> xs;
  for (int k = 0; k < 334; ++k) xs.push_back(positive ? (k + 1) * 0.03 : GridX(k));
  return xs;
}

[[gnu::noinline]] real RoundOfOurs(const PreparedExpression& f, const std::vector<real>& xs, real y) {
  real sum = 0;
  for (int i = 0; i < RoundSize; ++i) {
    int err = 0;
    sum += EvalPrepared(f, xs[static_cast<size_t>(i) % xs.size()], y, err);
  }
  return sum;
}

// The part of the points at which the prepared form falls back.
double FallbackShare(const PreparedExpression& f, const std::vector<real>& xs, real y) {
  int fallbacks = 0;
  for (real x : xs) {
    real v;
    int err;
    fallbacks += TryEvalPrepared(f, x, y, v, err) ? 0 : 1;
  }
  return static_cast<double>(fallbacks) / static_cast<double>(xs.size());
}

#ifdef HAVE_MUPARSER
struct MuParserText {
  mu::Parser Parser;
  double X = 0, Y = 0, A = 0, B = 0, C = 0;
  explicit MuParserText(const char* text) {
    Parser.DefineVar("x", &X);
    Parser.DefineVar("y", &Y);
    Parser.DefineVar("a", &A);
    Parser.DefineVar("b", &B);
    Parser.DefineVar("c", &C);
    Parser.SetExpr(text);
    Parser.Eval();  // compiles the text
  }
};

[[gnu::noinline]] real RoundOfMuParser(MuParserText& m, const std::vector<real>& xs, real y) {
  real sum = 0;
  m.Y = y;
  for (int i = 0; i < RoundSize; ++i) {
    m.X = xs[static_cast<size_t>(i) % xs.size()];
    sum += m.Parser.Eval();
  }
  return sum;
}

#endif

void VersusMuParser(benchmark::State& state, const ComparedText& t) {
  ResetExpressionEngine();
  ParamValues[1] = 1.5;   // a
  ParamValues[2] = -2;    // b
  ParamValues[3] = 0.25;  // c
  const PreparedExpression f = PrepareExpression(t.Ours);
#ifdef HAVE_MUPARSER
  MuParserText m(t.MuParser);
  m.A = 1.5;
  m.B = -2;
  m.C = 0.25;
#endif
  const bool positive = std::strcmp(t.Name, "ln_quotient") == 0;
  const std::vector<real> xs = GridPoints(positive);
  const real y = 0.27;
  using Clock = std::chrono::steady_clock;
  double bestOurs = 1e300, bestMu = 1e300;
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(RoundOfOurs(f, xs, y));
    auto t1 = Clock::now();
    bestOurs = std::min(bestOurs, std::chrono::duration<double, std::nano>(t1 - t0).count() / RoundSize);
#ifdef HAVE_MUPARSER
    benchmark::DoNotOptimize(RoundOfMuParser(m, xs, y));
    auto t2 = Clock::now();
    bestMu = std::min(bestMu, std::chrono::duration<double, std::nano>(t2 - t1).count() / RoundSize);
#endif
  }
  state.counters["ours_ns"] = bestOurs;
#ifdef HAVE_MUPARSER
  state.counters["muparser_ns"] = bestMu;
  state.counters["ratio"] = bestOurs / bestMu;
#else
  benchmark::DoNotOptimize(bestMu);
#endif
  state.counters["fallbacks"] = FallbackShare(f, xs, y);
}

const int RegisteredComparisons = [] {
  for (const ComparedText& t : Compared)
    benchmark::RegisterBenchmark((std::string("VersusMuParser/") + t.Name).c_str(), VersusMuParser, t)
        ->Iterations(300);
  return 0;
}();

// For instruction counts: bench_expr --rounds=ours|muparser:INDEX runs 50
// rounds of one text in one engine and exits, so that callgrind can count
// the instructions inside RoundOfOurs or RoundOfMuParser
// (--toggle-collect).
bool RunRounds(const char* arg) {
  const char* choice = std::strchr(arg, '=') + 1;
  const bool ours = std::strncmp(choice, "ours:", 5) == 0;
  const char* colon = std::strchr(choice, ':');
  if (colon == nullptr) return false;
  const auto index = static_cast<size_t>(std::atoi(colon + 1));
  if (index >= std::size(Compared)) return false;
  const ComparedText& t = Compared[index];
  ResetExpressionEngine();
  ParamValues[1] = 1.5;
  ParamValues[2] = -2;
  ParamValues[3] = 0.25;
  const std::vector<real> xs = GridPoints(std::strcmp(t.Name, "ln_quotient") == 0);
  real sum = 0;
  if (ours) {
    const PreparedExpression f = PrepareExpression(t.Ours);
    for (int r = 0; r < 50; ++r) sum += RoundOfOurs(f, xs, 0.27);
  } else {
#ifdef HAVE_MUPARSER
    MuParserText m(t.MuParser);
    m.A = 1.5;
    m.B = -2;
    m.C = 0.25;
    for (int r = 0; r < 50; ++r) sum += RoundOfMuParser(m, xs, 0.27);
#else
    return false;
#endif
  }
  std::printf("%s %s: %d evaluations (%g)\n", ours ? "ours" : "muparser", t.Name, 50 * RoundSize, sum);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], "--rounds=", 9) == 0) return RunRounds(argv[1]) ? 0 : 2;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
