// The guarded conversions of reals to integers and the rounding they use.
#include "platform/realmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

constexpr real kInf = std::numeric_limits<real>::infinity();
constexpr real kNaN = std::numeric_limits<real>::quiet_NaN();

TEST(RealMath, RoundAndTruncOnTheEdges) {
  struct Case {
    real v;
    int32_t round, trunc;
  };
  // Round takes halves away from zero, Trunc cuts towards zero; both stop at the int32_t limits
  // and turn NaN into 0. For 0.49999999999999994, adding 0.5 and cutting would give 1, because the
  // sum itself rounds up to 1.0.
  const Case cases[] = {
      {0.5, 1, 0},
      {-0.5, -1, 0},
      {2.5, 3, 2},
      {-2.5, -3, -2},
      {0.49999999999999994, 0, 0},  // the largest below a half
      {-0.49999999999999994, 0, 0},
      {1.4999999999999998, 1, 1},
      {4503599627370495.5, INT32_MAX, INT32_MAX},  // 2^52 - 0.5
      {-1e300, INT32_MIN, INT32_MIN},
      {2147483646.5, INT32_MAX, 2147483646},
      {-2147483648.4, INT32_MIN, INT32_MIN},
      {-2147483647.5, INT32_MIN, -2147483647},
      {kInf, INT32_MAX, INT32_MAX},
      {-kInf, INT32_MIN, INT32_MIN},
      {kNaN, 0, 0},
      {-0.0, 0, 0},
      {5e-324, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Round(c.v), c.round) << c.v;
    EXPECT_EQ(Trunc(c.v), c.trunc) << c.v;
  }
}

// RoundReal is std::round bit for bit, signed zeros and halves included.
TEST(RealMath, RoundRealIsStdRound) {
  // The fixed seed makes each run test the same values, so a failure can be repeated.
  std::mt19937_64 random(12345);
  auto same = [](real v) {
    const real a = RoundReal(v);
    const real b = std::round(v);
    // The bits are compared because == takes 0.0 and -0.0 as equal. Two NaNs pass whatever their
    // bits.
    return RealBits(a) == RealBits(b) || (std::isnan(a) && std::isnan(b));
  };
  const real specials[] = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 4503599627370496.0, 4503599627370497.0,
                           9007199254740993.0, 1e308, -1e308, kInf, -kInf, kNaN, 5e-324, -5e-324};
  for (real v : specials) EXPECT_TRUE(same(v)) << v;
  for (int i = 0; i < 200000; ++i) {
    // Any bit pattern, then halves and near-halves of moderate size.
    const real any = RealFromBits(random());
    EXPECT_TRUE(same(any)) << any;
    // The cast comes before the subtraction so that the result can be negative: halves run from
    // -999999.5 to 1000000.5.
    const real half = static_cast<real>(static_cast<int64_t>(random() % 2000001) - 1000000) + 0.5;
    EXPECT_TRUE(same(half)) << half;
    // The nearest neighbours on both sides of a half are where the rounding changes direction.
    EXPECT_TRUE(same(std::nextafter(half, kInf))) << half;
    EXPECT_TRUE(same(std::nextafter(half, -kInf))) << half;
  }
}

}  // namespace
