// The elementary functions and their domains.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "expr/expr.h"

namespace {

// Checks the elementary functions at ordinary values, at the edges of their domains and at
// arguments that overflow. The outcome comes back through err: a failure gives 1 with a result of
// 0, a success leaves 0. ApplyOneArg also reads err on entry, so err is set back to 0 before a
// call that follows a failure. Results that grow too large are cut to a limit and count as
// successes.
const real Pi = 3.14159265358979323846;
const real Nan = std::numeric_limits<real>::quiet_NaN();
const real Inf = std::numeric_limits<real>::infinity();

struct OneArgCase {
  int Kind;
  real Arg;
  real Value;  // expected when ok
  bool Error;
};

TEST(ApplyOneArg, ValuesAndDomains) {
  // The domain ends of kinds 1 and 2 are errors too: 1 and -1 fail just as 1.5 does. Kinds 14 and
  // 15 split a number towards zero, so -2.75 has the fraction -0.75, not 0.25.
  const OneArgCase cases[] = {
      {1, 0.5, Pi / 6, false},       {1, 1, 0, true},           {1, -1, 0, true},
      {1, 1.5, 0, true},             {1, -0.5, -Pi / 6, false}, {2, 0, Pi / 2, false},
      {2, 1, 0, true},               {2, -1, 0, true},          {2, 0.5, Pi / 3, false},
      {3, 1, Pi / 4, false},         {4, 0, Pi / 2, false},     {4, -1e9, Pi - 1e-9, false},
      {4, 1e9, 0, false},            {5, Pi / 2, 1, false},     {6, 0, 1, false},
      {7, 0, 0, true},               {7, Pi / 4, 1, false},     {8, 0, 0, false},
      {8, Pi / 4, 1, false},         {9, 0, 0, true},           {9, -1, 0, true},
      {9, std::exp(2.0), 2, false},  {10, 0, 1, false},         {10, 1, std::exp(1.0), false},
      {11, 0, 0, true},              {11, -5, 0, true},         {11, 1000, 3, false},
      {12, -2.5, 2.5, false},        {13, -7, -1, false},       {13, 0, 0, false},
      {13, 0.001, 1, false},         {14, -2.7, -2, false},     {14, 2.7, 2, false},
      {14, 1999999999, 1999999999, false}, {15, 2.75, 0.75, false}, {15, -2.75, -0.75, false},
  };
  for (const OneArgCase& c : cases) {
    int err = 0;
    real v = ApplyOneArg(c.Kind, c.Arg, err);
    if (c.Error) {
      EXPECT_EQ(err, 1) << "kind " << c.Kind << " arg " << c.Arg;
      EXPECT_EQ(v, 0) << "kind " << c.Kind;
    } else {
      EXPECT_EQ(err, 0) << "kind " << c.Kind << " arg " << c.Arg;
      // For 1999999999 neighbouring doubles lie about 2.4e-7 apart, so this tolerance accepts
      // nothing but the exact value there.
      EXPECT_NEAR(v, c.Value, 1e-9) << "kind " << c.Kind << " arg " << c.Arg;
    }
  }
}

TEST(ApplyOneArg, ArcctgApproachesPiButStaysBelow) {
  int err = 0;
  real v = ApplyOneArg(4, -1999999999, err);
  EXPECT_LT(v, Pi);
  EXPECT_GT(v, Pi - 1e-8);
}

TEST(ApplyOneArg, TangentNearHalfPiIsLargeNotAnError) {
  int err = 0;
  // The argument lies about 3.8e-16 beyond Pi/2, where the tangent is near -2.6e15; hence the test
  // of the magnitude.
  real v = ApplyOneArg(8, 1.570796326794897, err);
  EXPECT_EQ(err, 0);
  EXPECT_GT(std::fabs(v), 1e14);
}

TEST(ApplyOneArg, AnEarlierErrorMakesTheResultZero) {
  int err = 1;
  // Kind 12 would turn -3 into 3 if err came in as 0.
  EXPECT_EQ(ApplyOneArg(12, -3, err), 0);
  EXPECT_EQ(err, 1);
}

TEST(ApplyOneArg, UnknownKindIsNoValue) {
  // The nearest numbers outside the valid kinds 1 to 15, and a negative one.
  for (int kind : {0, 16, -1}) {
    int err = 0;
    EXPECT_EQ(ApplyOneArg(kind, 1, err), 0);
    EXPECT_EQ(err, 1) << kind;
  }
}

TEST(ApplyOneArg, NeverReturnsInfinityOrNotANumber) {
  int err = 0;
  EXPECT_EQ(ApplyOneArg(10, 1000, err), ValueLimit);  // Exp overflows
  EXPECT_EQ(err, 0);
  EXPECT_EQ(ApplyOneArg(10, 1999999999, err), ValueLimit);
  EXPECT_EQ(ApplyOneArg(10, -1999999999, err), 0);
  EXPECT_EQ(err, 0);
  for (int kind = 1; kind <= 15; ++kind) {
    for (real v : {Nan, Inf, -Inf, DBL_MAX, -DBL_MAX, 5e-324}) {
      // Without this, one failing kind would force zeros from the calls after it and hide their
      // own results.
      err = 0;
      real r = ApplyOneArg(kind, v, err);
      EXPECT_TRUE(std::isfinite(r)) << kind << " " << v;
      if (err != 0) {
        EXPECT_EQ(r, 0);
      }
    }
  }
}

TEST(LogBase, DomainAndValues) {
  int err = 0;
  EXPECT_DOUBLE_EQ(LogBase(8, 2, err), 3);
  EXPECT_DOUBLE_EQ(LogBase(0.25, 2, err), -2);
  EXPECT_EQ(err, 0);
  // Base 1 is refused because its logarithm, the divisor, is 0.
  const real bad[][2] = {{8, 1}, {8, 0}, {0, 2}, {-8, 2}, {8, -2}, {Nan, 2}, {2, Nan}};
  for (const auto& ab : bad) {
    err = 0;
    EXPECT_EQ(LogBase(ab[0], ab[1], err), 0);
    EXPECT_EQ(err, 1) << ab[0] << "," << ab[1];
  }
}

struct PowerCase {
  real A, B, Value;
  bool Error;
};

TEST(PowerOf, SignsSaturationAndDomain) {
  // Saturation holds the logarithm of the result within -10 to 10: 10^5 has the logarithm 11.5, so
  // e^10, about 22026, comes back instead of 100000.
  const real e10 = std::exp(10.0);
  const PowerCase cases[] = {
      {0, 0, 0, true},
      {0, -1, 0, false},
      {0, 2.5, 0, false},
      {2, 3, 8, false},
      {-2, 3, -8, false},
      {-2, 2, 4, false},
      {-2, -1, -0.5, false},
      {-8, 1.0 / 3, 0, true},
      {2, 0.5, std::sqrt(2.0), false},
      {10, 5, e10, false},
      {0.1, 5, std::exp(-10.0), false},
      {-10, 5, -e10, false},  // odd exponent keeps the sign at saturation
      {-10, 6, e10, false},
      {2, 20, e10, false},
      {5, 0, 1, false},
      {-5, 0, 1, false},
      {1999999999, 1999999999, e10, false},
      {Nan, 2, 0, true},
      {2, Nan, 0, true},
  };
  for (const PowerCase& c : cases) {
    int err = 0;
    real v = PowerOf(c.A, c.B, err);
    if (c.Error) {
      EXPECT_EQ(err, 1) << c.A << "^" << c.B;
      EXPECT_EQ(v, 0);
    } else {
      EXPECT_EQ(err, 0) << c.A << "^" << c.B;
      // The tolerance is relative above 1 and absolute below it: about 2.2e-5 for e^10, but 1e-9
      // for 0.5.
      EXPECT_NEAR(v, c.Value, 1e-9 * std::fmax(1, std::fabs(c.Value))) << c.A << "^" << c.B;
    }
  }
}

TEST(ApplyTwoArg, LogAndSqrAndUnknownKinds) {
  int err = 0;
  EXPECT_DOUBLE_EQ(ApplyTwoArg(1, 8, 2, err), 3);  // log(8,2): 8 to the base 2
  EXPECT_NEAR(ApplyTwoArg(2, 2, 3, err), 8, 1e-12);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(ApplyTwoArg(3, 2, 3, err), 0);
  EXPECT_EQ(err, 1);
  err = 0;
  EXPECT_EQ(ApplyTwoArg(1, 8, 1, err), 0);
  EXPECT_EQ(err, 1);
}

}  // namespace
