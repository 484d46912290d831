// Speed of the expression engine: one evaluation of typical texts, the
// implicit-curve workload of one picture, and the number text; the prepared
// form side by side with muParser, where it is installed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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

// The same points through the row form, as a picture evaluates them (the
// points laid out beforehand, as a picture's loop lays out a row).
struct RowPoints {
  std::vector<real> X, Y, Values;
  std::vector<int> Errs;
  RowPoints(const std::vector<real>& xs, real y)
      : X(RoundSize), Y(RoundSize, y), Values(RoundSize), Errs(RoundSize) {
    for (int i = 0; i < RoundSize; ++i) X[static_cast<size_t>(i)] = xs[static_cast<size_t>(i) % xs.size()];
  }
};

[[gnu::noinline]] real RoundOfOursInRows(const PreparedExpression& f, RowPoints& points) {
  EvalPreparedPoints(f, points.X.data(), points.Y.data(), RoundSize, points.Values.data(), points.Errs.data());
  real sum = 0;
  for (real v : points.Values) sum += v;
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
// The language's functions and constants for muParser, under the
// language's own names, so that it reads the same texts (their domain
// checks left out: muParser gives not-a-number there).
double MuArcctg(double v) { return 1.57079632679489661923 - std::atan(v); }
double MuCtg(double v) { return std::cos(v) / std::sin(v); }
double MuSng(double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
double MuFrac(double v) { return v - std::trunc(v); }
double MuLog(double a, double b) { return std::log(a) / std::log(b); }
double MuAsin(double v) { return std::asin(v); }
double MuAcos(double v) { return std::acos(v); }
double MuAtan(double v) { return std::atan(v); }
double MuTan(double v) { return std::tan(v); }
double MuLn(double v) { return std::log(v); }
double MuExp(double v) { return std::exp(v); }
double MuLg(double v) { return std::log10(v); }
double MuTrunc(double v) { return std::trunc(v); }
double MuPow(double a, double b) { return std::pow(a, b); }

void DefineLanguage(mu::Parser& parser) {
  parser.DefineFun("arcsin", MuAsin);
  parser.DefineFun("arccos", MuAcos);
  parser.DefineFun("arctg", MuAtan);
  parser.DefineFun("arcctg", MuArcctg);
  parser.DefineFun("ctg", MuCtg);
  parser.DefineFun("tg", MuTan);
  parser.DefineFun("ln", MuLn);
  parser.DefineFun("e", MuExp);
  parser.DefineFun("lg", MuLg);
  parser.DefineFun("sng", MuSng);
  parser.DefineFun("trunc", MuTrunc);
  parser.DefineFun("frac", MuFrac);
  parser.DefineFun("log", MuLog);
  parser.DefineFun("sqr", MuPow);
  parser.DefineConst("P", 3.14159265358979323846);
  parser.DefineConst("E", 2.71828182845904523536);
}

struct MuParserText {
  mu::Parser Parser;
  double X = 0, Y = 0, A = 0, B = 0, C = 0, Other = 0;
  explicit MuParserText(const char* text) {
    Parser.DefineVar("x", &X);
    Parser.DefineVar("y", &Y);
    Parser.DefineVar("a", &A);
    Parser.DefineVar("b", &B);
    Parser.DefineVar("c", &C);
    for (const char* name : {"d", "p", "l", "k", "h", "i", "t"}) Parser.DefineVar(name, &Other);
    DefineLanguage(Parser);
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
  const bool rows = state.range(0) != 0;
  RowPoints points(xs, y);
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(rows ? RoundOfOursInRows(f, points) : RoundOfOurs(f, xs, y));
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

// VersusMuParser/NAME evaluates point by point (EvalPrepared);
// RowsVersusMuParser/NAME the same points in rows (EvalPreparedPoints), as
// the pictures do.
const int RegisteredComparisons = [] {
  for (const ComparedText& t : Compared) {
    benchmark::RegisterBenchmark((std::string("VersusMuParser/") + t.Name).c_str(), VersusMuParser, t)
        ->Arg(0)
        ->Iterations(300);
    benchmark::RegisterBenchmark((std::string("RowsVersusMuParser/") + t.Name).c_str(), VersusMuParser, t)
        ->Arg(1)
        ->Iterations(300);
  }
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

// For the user's path (bench/user_path.sh): bench_expr --picture=ENGINE:TEXT
// evaluates TEXT at the points of five default implicit pictures (334 x
// 334 points each, the start view's grid), compiled once, nothing drawn,
// and prints the milliseconds per picture. ENGINE is muparser, or rows (the
// prepared form's row evaluation, as the picture computes it) and points
// (EvalPrepared point by point); with the parameters a = 1.5, b = -2,
// c = 0.25 and the fallbacks, the points the rewriting evaluator computed.
bool RunPicture(const char* arg) {
  const char* choice = std::strchr(arg, '=') + 1;
  const char* colon = std::strchr(choice, ':');
  if (colon == nullptr) return false;
  const std::string engine(choice, static_cast<size_t>(colon - choice));
  const std::string text = colon + 1;
  ResetExpressionEngine();
  ParamValues[1] = 1.5;
  ParamValues[2] = -2;
  ParamValues[3] = 0.25;
  constexpr int Side = 334;
  constexpr int Pictures = 5;
  std::vector<real> ys(Side);
  for (int j = 0; j < Side; ++j) ys[static_cast<size_t>(j)] = (j - 166) * 0.03;
  std::vector<real> xs(Side), values(Side);
  std::vector<int> errs(Side);
  real sum = 0;
  long fallbacks = 0;
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  if (engine == "muparser") {
#ifdef HAVE_MUPARSER
    MuParserText m(text.c_str());
    m.A = 1.5;
    m.B = -2;
    m.C = 0.25;
    for (int picture = 0; picture < Pictures; ++picture)
      for (int i = -167; i <= 166; ++i) {
        m.X = i * 0.03;
        for (int j = 0; j < Side; ++j) {
          m.Y = ys[static_cast<size_t>(j)];
          sum += m.Parser.Eval();
        }
      }
#else
    return false;
#endif
  } else {
    const PreparedExpression f = PrepareExpression(text);
    const bool rows = engine == "rows";
    for (int picture = 0; picture < Pictures; ++picture)
      for (int i = -167; i <= 166; ++i) {
        for (int j = 0; j < Side; ++j) xs[static_cast<size_t>(j)] = i * 0.03;
        if (rows) {
          fallbacks += EvalPreparedPoints(f, xs.data(), ys.data(), Side, values.data(), errs.data());
          for (real v : values) sum += v;
        } else {
          for (int j = 0; j < Side; ++j) {
            int err = 0;
            real v;
            if (!TryEvalPrepared(f, xs[static_cast<size_t>(j)], ys[static_cast<size_t>(j)], v, err)) {
              v = EvalPrepared(f, xs[static_cast<size_t>(j)], ys[static_cast<size_t>(j)], err);
              ++fallbacks;
            }
            sum += v;
          }
        }
      }
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / Pictures;
  std::printf("%.4f ms per picture, %ld fallbacks per picture (%g)\n", ms, fallbacks / Pictures, sum);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], "--rounds=", 9) == 0) return RunRounds(argv[1]) ? 0 : 2;
  if (argc == 2 && std::strncmp(argv[1], "--picture=", 10) == 0) return RunPicture(argv[1]) ? 0 : 2;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
