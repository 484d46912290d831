// Numeric integration by the three rules.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "expr/expr.h"

namespace {

class Integration : public ::testing::Test {
 protected:
  void SetUp() override { ResetExpressionEngine(); }
};

struct IntegralCase {
  const char* Text;
  real A, B;
  int N;
  real Rect, Trap, Simpson;
};

TEST_F(Integration, ThreeRules) {
  const IntegralCase cases[] = {
      {"x*x", 0, 1, 1, 0.25, 0.5, 1.0 / 3},
      {"x*x", 0, 1, 2, 0.3125, 0.375, 1.0 / 3},
      {"x*x", 0, 3, 3, 8.75, 9.5, 9},
      {"1", -2, 2, 1, 4, 4, 4},
      {"1", -2, 2, 7, 4, 4, 4},
      {"1", -2, 2, 100, 4, 4, 4},
      {"x", 0, 2, 1, 2, 2, 2},
      {"x", 0, 2, 5, 2, 2, 2},
      {"x", 2, 0, 5, -2, -2, -2},  // swapping the bounds negates
      {"x", -2, 2, 4, 0, 0, 0},
      {"sqr(x,3)", 0, 2, 1, 2, 8, 4},  // Simpson is exact for cubics
      // Samples without a value count 0: ln(-0.5) drops, ln(0.5) stays.
      {"ln(x)", -1, 1, 2, -0.693147180559945, 0, (0 + 2 * 0 + 4 * (-0.693147180559945)) * 2 / 12},
      {"x", 0, 1, 0, 0, 0, 0},  // no sub-intervals
  };
  for (const IntegralCase& c : cases) {
    EXPECT_NEAR(Integrate(c.Text, c.A, c.B, c.N, 1), c.Rect, 1e-9) << c.Text << " n=" << c.N;
    EXPECT_NEAR(Integrate(c.Text, c.A, c.B, c.N, 2), c.Trap, 1e-9) << c.Text << " n=" << c.N;
    EXPECT_NEAR(Integrate(c.Text, c.A, c.B, c.N, 3), c.Simpson, 1e-9) << c.Text << " n=" << c.N;
  }
}

TEST_F(Integration, OneIntervalUsesOnlyTheEndsOrTheMiddle) {
  // f is 1 at x = 1 and 0 at x = 0 and x = 2.
  const char* f = "sng(1-abs(x-1))";
  EXPECT_EQ(Integrate(f, 0, 2, 1, 1), 2);  // the midpoint alone: 2 * 1
  EXPECT_EQ(Integrate(f, 0, 2, 1, 2), 0);  // the ends alone
}

TEST_F(Integration, NegativeCountsKeepOnlyTheEndTerms) {
  EXPECT_EQ(Integrate("x*x", 0, 1, -1, 1), 0);
  EXPECT_DOUBLE_EQ(Integrate("x*x", 0, 1, -1, 2), -0.5);  // h = -1
  EXPECT_DOUBLE_EQ(Integrate("x*x", 0, 1, -1, 3), -1.0 / 6);
  for (int rule = 1; rule <= 3; ++rule) EXPECT_TRUE(std::isfinite(Integrate("x", 0, 1, INT_MIN, rule)));
}

TEST_F(Integration, UnknownRuleGivesZero) {
  EXPECT_EQ(Integrate("x", 0, 1, 4, 0), 0);
  EXPECT_EQ(Integrate("x", 0, 1, 4, 4), 0);
}

TEST_F(Integration, LargeCountsDoNotOverflowTheWeights) {
  // 6 * n would leave a 16-bit integer here.
  EXPECT_NEAR(Integrate("1", 0, 1, 6000, 3), 1, 1e-9);
}

TEST_F(Integration, ClampedIntegrandAndWildBoundsStayFinite) {
  EXPECT_NEAR(Integrate("e(100)", 0, 1, 3, 3), ValueLimit, 1e-3);
  for (int rule = 1; rule <= 3; ++rule) {
    EXPECT_TRUE(std::isfinite(Integrate("x", -1.7e308, 1.7e308, 1, rule))) << rule;
    EXPECT_TRUE(std::isfinite(Integrate("x", std::nan(""), 1, 2, rule))) << rule;
  }
}

TEST_F(Integration, SumSamplesAddsCountPlusOneSamples) {
  EXPECT_EQ(SumSamples("1", 0, 1, 9), 10);
  EXPECT_EQ(SumSamples("1", 0, 1, -1), 0);
  EXPECT_EQ(SumSamples("1", 0, 1, -5), 0);
  EXPECT_NEAR(SumSamples("x", 1, 0.5, 2), 1 + 1.5 + 2, 1e-15);
  EXPECT_EQ(SumSamples("1/x", -1, 1, 2), -1 + 0 + 1);  // x = 0 has no value
}

}  // namespace
