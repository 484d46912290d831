// Difference quotients of a function text; every value comes from the
// evaluator at y = 0.
#include "plotter/plot/differences.h"

#include <cmath>

#include "expr/expr.h"

real NumericDerivative(const std::string& text, real x, int& err) {
  int e1 = 0, e2 = 0;
  const real u = EvalExpression(x - DerivativeStep, 0, text, e1);
  const real v = EvalExpression(x, 0, text, e2);
  err = (e1 != 0 || e2 != 0) ? 1 : 0;
  return (v - u) / DerivativeStep;
}

// Kept: a large negative value becomes +32000, not -32000.
real ClampMagnitude(real v) {
  if (std::fabs(v) > DerivativeClamp) return DerivativeClamp;
  return v;
}

real NthDerivative(const std::string& text, real x, real h, int n, int& err) {
  if (n <= 1) return ClampMagnitude(NumericDerivative(text, x, err));
  int eLow = 0, eHigh = 0;
  const real low = NthDerivative(text, x - h, h / 1.2, n - 1, eLow);
  const real high = NthDerivative(text, x + h, h / 1.2, n - 1, eHigh);
  err = (eLow != 0 || eHigh != 0) ? 1 : 0;
  return (high - low) / (2 * h);
}
