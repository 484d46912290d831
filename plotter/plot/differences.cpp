// Difference quotients of a function text; every value comes from the
// evaluator at y = 0.
#include "plotter/plot/differences.h"

#include <cmath>

#include "expr/expr.h"

real NumericDerivative(const std::string& text, real x, int& err) {
  return NumericDerivative(PrepareExpression(text), x, err);
}

real NumericDerivative(const PreparedExpression& f, real x, int& err) {
  int e1 = 0, e2 = 0;
  const real u = EvalPrepared(f, x - DerivativeStep, 0, e1);
  const real v = EvalPrepared(f, x, 0, e2);
  // The quotient is returned even when a value is missing, so callers must check err before using
  // it.
  err = (e1 != 0 || e2 != 0) ? 1 : 0;
  return (v - u) / DerivativeStep;
}

// Kept: a large negative value becomes +32000, not -32000.
real ClampMagnitude(real v) {
  // A NaN fails this comparison and passes through unchanged, while an infinity of either sign
  // becomes 32000.
  if (std::fabs(v) > DerivativeClamp) return DerivativeClamp;
  return v;
}

real NthDerivative(const std::string& text, real x, real h, int n, int& err) {
  return NthDerivative(PrepareExpression(text), x, h, n, err);
}

real NthDerivative(const PreparedExpression& f, real x, real h, int n, int& err) {
  if (n <= 1) return ClampMagnitude(NumericDerivative(f, x, err));
  // Each call overwrites its flag, so the two branches need one apiece. Only the innermost first
  // differences are clamped, not this quotient.
  int eLow = 0, eHigh = 0;
  const real low = NthDerivative(f, x - h, h / 1.2, n - 1, eLow);
  const real high = NthDerivative(f, x + h, h / 1.2, n - 1, eHigh);
  err = (eLow != 0 || eHigh != 0) ? 1 : 0;
  return (high - low) / (2 * h);
}

// Writes 2^n points for n >= 1 and returns their count: x = 1, h = 0.12, n = 2 gives 0.879, 0.88,
// 1.119, 1.12.
int DerivativePoints(real x, real h, int n, real* points) {
  if (n <= 1) {
    points[0] = x - DerivativeStep;
    points[1] = x;
    return 2;
  }
  const int low = DerivativePoints(x - h, h / 1.2, n - 1, points);
  return low + DerivativePoints(x + h, h / 1.2, n - 1, points + low);
}

real NthDerivativeFrom(const real* values, const int* errs, real h, int n, int& err) {
  if (n <= 1) {
    err = (errs[0] != 0 || errs[1] != 0) ? 1 : 0;
    return ClampMagnitude((values[1] - values[0]) / DerivativeStep);
  }
  // The x - h branch fills the first half: for n = 3, values 0 to 3 are low and 4 to 7 high. h and
  // n must match those given to DerivativePoints.
  const int half = 1 << (n - 1);
  int eLow = 0, eHigh = 0;
  const real low = NthDerivativeFrom(values, errs, h / 1.2, n - 1, eLow);
  const real high = NthDerivativeFrom(values + half, errs + half, h / 1.2, n - 1, eHigh);
  err = (eLow != 0 || eHigh != 0) ? 1 : 0;
  return (high - low) / (2 * h);
}
