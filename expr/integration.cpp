// Numeric integration by the midpoint, trapezoid and Simpson rules. The
// integrand is evaluated at y = 0; a sample without a value counts 0.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "expr/expr.h"
#include "expr/prepared.h"

namespace {

// The integrand is read once for all its samples.
real Sample(const PreparedExpression& f, real x) {
  int err = ExprOk;
  return EvalPrepared(f, x, 0, err);
}

real SumPrepared(const PreparedExpression& f, real x0, real h, int count) {
  real sum = 0;
  // Each abscissa comes from the integer i, not from repeated addition.
  for (int64_t i = 0; i <= count; ++i) sum = sum + Sample(f, x0 + static_cast<real>(i) * h);
  return sum;
}

real Integral(const PreparedExpression& f, real a, real b, int n, int rule) {
  // No sub-intervals, no area: n = 0 would make the width a division by zero.
  if (n == 0) return 0;
  const real nr = static_cast<real>(n);
  const real h = (b - a) / nr;
  // The sample counts, computed so that no value of n can overflow them.
  const int midCount = n >= 1 ? n - 1 : -1;
  const int innerCount = n >= 2 ? n - 2 : -1;
  switch (rule) {
    case 1: {
      real m = SumPrepared(f, a + (b - a) / (2 * nr), h, midCount);
      return h * m;
    }
    case 2: {
      real inner = SumPrepared(f, a + h, h, innerCount);
      real fb = Sample(f, b);
      real fa = Sample(f, a);
      return h * ((fa + fb) / 2 + inner);
    }
    case 3: {
      real m = 4 * SumPrepared(f, a + (b - a) / (2 * nr), h, midCount);
      real inner = 2 * SumPrepared(f, a + h, h, innerCount);
      real fb = Sample(f, b);
      real fa = Sample(f, a);
      return ((fa + fb) + inner + m) * ((b - a) / (6 * nr));
    }
    default:
      return 0;
  }
}

}  // namespace

real SumSamples(const std::string& text, real x0, real h, int count) {
  return SumPrepared(PrepareExpression(text), x0, h, count);
}

real Integrate(const std::string& text, real a, real b, int n, int rule) {
  // Bounds that are not numbers, or so far apart that the width overflows,
  // must not hand back a value that is not a number.
  real r = Integral(PrepareExpression(text), a, b, n, rule);
  if (std::isnan(r)) return 0;
  if (std::isinf(r)) return r > 0 ? DBL_MAX : -DBL_MAX;
  return r;
}
