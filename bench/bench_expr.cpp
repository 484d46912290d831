// Speed of the expression engine: one evaluation of typical texts, the
// implicit-curve workload of one picture, and the number text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "expr/expr.h"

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

}  // namespace

BENCHMARK_MAIN();
