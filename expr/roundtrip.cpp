// The number text's round trip without writing the text.
#include "expr/roundtrip.h"

#include <cmath>
#include <cstdint>

#include "expr/expr.h"
#include "expr/numtext.h"
#include "platform/realmath.h"

namespace {

constexpr uint64_t Pow10_15 = 1000000000000000ull;

// The decimals left of 15 once the trailing zeros of f (0 < f < 10^15) go.
int Decimals(uint64_t f) {
  int places = 15;
  // Most values keep all 15 decimals.
  if (f % 10 != 0) return places;
  if (f % 100000000 == 0) {
    f /= 100000000;
    places -= 8;
  }
  if (f % 10000 == 0) {
    f /= 10000;
    places -= 4;
  }
  if (f % 100 == 0) {
    f /= 100;
    places -= 2;
  }
  if (f % 10 == 0) places -= 1;
  return places;
}

int IntegerDigits(uint64_t v) {
  // Starting at 1 makes zero count as one digit.
  int d = 1;
  while (v >= 10) {
    v /= 10;
    ++d;
  }
  return d;
}

}  // namespace

int NumberTextLength(real v) {
  if (std::isnan(v)) return 1;
  if (std::isinf(v)) v = v > 0 ? ValueLimit : -ValueLimit;
  const int sign = v < 0 ? 1 : 0;
  const real a = std::fabs(v);
  if (a >= ShortTextLimit) {
    char buf[NumberTextRoom];
    return RealToText(v, buf);
  }
  uint64_t whole;
  uint64_t fraction;
  if (a < 8) {
    const uint64_t n = ScaledFifteen(a);
    whole = n / Pow10_15;
    fraction = n % Pow10_15;
  } else {
    // The whole part comes off before scaling, since a * 10^15 would overflow 64 bits for larger
    // values.
    whole = static_cast<uint64_t>(a);
    fraction = ScaledFifteen(a - static_cast<real>(whole));
    if (fraction == Pow10_15) {
      ++whole;
      fraction = 0;
    }
  }
  // The point counts only when decimals remain: -2.5 gives 1 + 1 + (1 + 1) = 4.
  return sign + IntegerDigits(whole) + (fraction != 0 ? 1 + Decimals(fraction) : 0);
}

int TrippedTextLength(real v) {
  const real a = std::fabs(v);
  if (a < 4) {
    // a is the real nearest to an integer m times 10^-15: below 4, a * 10^15
    // lies within 0.222 of m, and its product rounds by at most 0.25, so
    // the nearest integer is m, the text's digits. (From 4 on the first
    // error alone reaches 0.444.)
    constexpr real TwoTo52 = 4503599627370496.0;
    const real p = a * 1e15;
    const real n = (p + TwoTo52) - TwoTo52;
    const auto m = static_cast<uint64_t>(n);
    const uint64_t fraction = m % Pow10_15;
    return 1 + (fraction != 0 ? 1 + Decimals(fraction) : 0);
  }
  return NumberTextLength(v) - (v < 0 ? 1 : 0);
}
