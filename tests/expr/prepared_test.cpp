// The prepared form: which texts its steps take, the number text's round
// trip it computes without the text, the points it leaves to the rewriting
// evaluator, and the parameters it reads at every evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "expr/expr.h"
#include "expr/numtext.h"
#include "expr/prepared.h"
#include "expr/preparedsetup.h"
#include "expr/roundtrip.h"
#include "platform/realmath.h"

namespace {

uint64_t Bits(real v) { return RealBits(v); }

// count random reals of either sign with exponents from lowest to lowest +
// spread - 1 (in units of the last place's 2^-53), appended to values.
void AddRandomMagnitudes(std::vector<real>& values, uint64_t seed, int count, int spread, int lowest) {
  std::mt19937_64 rng(seed);
  for (int n = 0; n < count; ++n) {
    const int e = static_cast<int>(rng() % static_cast<uint64_t>(spread)) + lowest;
    values.push_back(std::ldexp(static_cast<real>(rng() >> 11), e - 53) * (rng() % 2 != 0 ? 1 : -1));
  }
}

// The value and error of the prepared form equal EvalExpression's; returns
// whether the steps computed them.
bool SameAsRewriting(const PreparedExpression& p, real x, real y) {
  int errSlow = -1, errFast = -1;
  const real slow = EvalExpression(x, y, p.Text, errSlow);
  const real fast = EvalPrepared(p, x, y, errFast);
  EXPECT_EQ(Bits(slow), Bits(fast)) << '"' << p.Text << "\" at " << x << ", " << y;
  EXPECT_EQ(errSlow, errFast) << '"' << p.Text << "\" at " << x << ", " << y;
  real v;
  int err;
  return TryEvalPrepared(p, x, y, v, err);
}

TEST(PreparedForm, TakesPlainTextsAndLeavesTheRestToTheRewriting) {
  ResetExpressionEngine();
  const struct {
    const char* Text;
    bool Steps;
  } cases[] = {
      {"x*x+y*y-1", true},  {"sin(x)*cos(x)/(1+x*x)", true}, {"a*x*x+b*x+c", true}, {"-(x)", true},
      {"log(log(8,2),3)", true}, {" 1 - 2 . 5 ", true}, {"P*E/.5", true}, {"arcctg(tg(x))", true},
      {"2x", false},        {"2(x)", false},  {"(1)x", false},   {"(1)(2)", false}, {"sinx", false},
      {"2**3", false},      {"2*-3", false},  {"2,5", false},    {"1;2", false},    {"", false},
      {"q", false},         {"x+", false},    {")x(", false},    {"sin", false},    {"1e5", false},
      {"exp(x)", false},    {"log(5)", false}, {"sqr(1,2,3)", false}, {"xy", false}, {"X(t);Y(t)", false},
  };
  for (const auto& c : cases) {
    const PreparedExpression p = PrepareExpression(c.Text);
    EXPECT_EQ(p.Fast, c.Steps) << '"' << c.Text << '"';
    for (real x : {-3.0, 0.5, 1e-16}) SameAsRewriting(p, x, 2.25);
  }
}

TEST(PreparedForm, RoundTripIsTheNumberTextsOwn) {
  std::mt19937_64 rng(4);
  std::vector<real> values = {0.0, -0.0, 1e-16, 5e-16, 4.9999999999999999e-16, 1e-15, 0.5, 7.9999999999999991,
                              8, 4.503599627370496, 4.5035996273704955, 1999999999, 9999999999.999998, 1e10,
                              -12.345678901234567, 1e300, 5e-324, 0.09};
  // Values whose product with 10^15 is exactly half an integer.
  for (int k = 1; k < 2000; k += 2) values.push_back(k / 65536.0);
  for (int n = 0; n < 200000; ++n) {
    const int e = static_cast<int>(rng() % 60) - 55;
    values.push_back(std::ldexp(static_cast<real>(rng() >> 11), e - 53) * (rng() % 2 != 0 ? 1 : -1));
  }
  int wrong = 0;
  for (real v : values) {
    char text[NumberTextRoom];
    const int n = RealToText(v, text);
    const real back = TextToReal(text, n);
    if ((Bits(TextRoundTrip(v)) != Bits(back) || NumberTextLength(v) != n) && ++wrong <= 10)
      ADD_FAILURE() << std::string(text, static_cast<size_t>(n)) << " from " << v;
  }
  EXPECT_EQ(wrong, 0);
  // Not a number is written as 0, an infinity as the clamp.
  EXPECT_EQ(NumberTextLength(NAN), 1);
  EXPECT_EQ(NumberTextLength(-INFINITY), 11);
}

// What lets the preparation drop a group around a value that has been
// through its text already: the trip through the text gives such a value
// back unchanged, but for -0 (the trip of a tiny negative value), which
// becomes 0 as the sum's + 0 makes it; once the + 0 and the clamp have been
// applied the value comes back unchanged.
// The quick length of a value's text once it has been through its text.
TEST(PreparedForm, TrippedTextLengthIsTheTextsLength) {
  std::vector<real> values = {0.0, -0.0, 1e-16, -1e-16, 5e-16, 4.9999999999999999e-16, 1e-15, 0.5, 4.5, 4.4999999999999991,
                              4.5035996273704955, 7.9999999999999991, 7.99999999999999999, 8, 1999999999, 1e300};
  for (int k = 1; k < 4000; k += 2) values.push_back(k / 65536.0);
  AddRandomMagnitudes(values, 16, 300000, 70, -60);
  std::mt19937_64 rng(45);
  for (int k = 0; k < 200000; ++k) values.push_back(std::ldexp(static_cast<real>(rng() >> 11), -53) * 8);
  int wrong = 0;
  for (real v : {1.0, -1.0})
    for (real x : values) {
      const real t = TextRoundTrip(v * x);
      char buf[NumberTextRoom];
      const int n = RealToText(t, buf);
      const int want = n - (buf[0] == '-' ? 1 : 0);
      if (TrippedTextLength(t) != want && ++wrong <= 10) ADD_FAILURE() << t << ": " << TrippedTextLength(t) << " not " << want;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(PreparedForm, RoundTripIsIdempotent) {
  std::vector<real> values = {0.0, -0.0, 1e-16, -1e-16, 5e-16, -5e-16, 4.9999999999999999e-16, 1e-15, 0.5,
                              7.9999999999999991, 7.99999999999999999, 8, 1999999999, -1999999999.5, 2e9, 1e300};
  for (int k = 1; k < 4000; k += 2) values.push_back(k / 65536.0);
  AddRandomMagnitudes(values, 16, 300000, 70, -60);
  int wrong = 0;
  for (real v : values) {
    const real once = TextRoundTrip(v);
    const real plus = once + 0.0;
    const real clamped = plus > ValueLimit ? ValueLimit : (plus < -ValueLimit ? -ValueLimit : plus);
    if (Bits(TextRoundTrip(once)) != Bits(once + 0.0) && ++wrong <= 10) ADD_FAILURE() << "trip of " << once;
    for (real r : {plus, clamped})
      if (Bits(TextRoundTrip(r)) != Bits(r) && ++wrong <= 10) ADD_FAILURE() << "trip of " << r << " from " << v;
  }
  EXPECT_EQ(wrong, 0);
}

// The bound's quick length of a value's text is never short of the text.
TEST(PreparedForm, QuickTextLengthIsAtLeastTheTexts) {
  std::vector<real> values = {0, -0.0, 9.9999999999999999, 9.999999999999999, 99999.99999999999, 999999999.9999999,
                              9999999999.999998, 1e10, 0.5, 1999999999, 1e-300};
  AddRandomMagnitudes(values, 17, 300000, 90, -60);
  int wrong = 0;
  for (real v : values)
    if (TextLengthAtMost(v) < UnsignedTextLength(v) && ++wrong <= 10) ADD_FAILURE() << v;
  EXPECT_EQ(wrong, 0);
}

// The row form's own trip through the number text (several points to an
// instruction, the half-way cases decided by the product's exact error)
// against the rewriting evaluator's, at values of every magnitude and at
// the scaled values that lie exactly half-way.
TEST(PreparedForm, RowsTakeTheNumberTextsRoundTrip) {
  ResetExpressionEngine();
  std::vector<real> xs = {0.0, -0.0, 1e-16, -1e-16, 5e-16, 4.9999999999999999e-16, 1.5e-15, 0.5, 7.9999999999999991,
                          8, -8, 4.503599627370496, 4.5035996273704955, 2.25, 1e300, 5e-324, 0.09, -3.27};
  for (int k = 1; k < 4000; k += 2) {
    xs.push_back(k / 65536.0);
    xs.push_back(-k / 524288.0);
    xs.push_back(k * 0.0011);  // many scaled values of 2.25 to 4.5 lie on halves
  }
  AddRandomMagnitudes(xs, 8, 100000, 60, -55);
  const std::vector<real> ys(xs.size(), 0.25);
  for (const char* text : {"x", "(x*1)", "y-x"}) {
    const PreparedExpression p = PrepareExpression(text);
    std::vector<real> values(xs.size());
    std::vector<int> errs(xs.size());
    // Only 1e300, whose text alone passes 255 characters, goes to the
    // rewriting evaluator; in a text of two terms the model of the cut
    // takes it.
    EXPECT_EQ(EvalPreparedPoints(p, xs.data(), ys.data(), static_cast<int>(xs.size()), values.data(), errs.data()),
              std::string(text) == "y-x" ? 0 : 1);
    int wrong = 0;
    for (size_t k = 0; k < xs.size(); ++k) {
      int err = -1;
      const real want = EvalExpression(xs[k], 0.25, text, err);
      if ((Bits(values[k]) != Bits(want) || errs[k] != err) && ++wrong <= 10)
        ADD_FAILURE() << text << " at " << xs[k] << ": " << values[k] << " not " << want;
    }
    EXPECT_EQ(wrong, 0) << text;
  }
}

TEST(PreparedForm, PointsWhoseTextsMightPassTheCutGoToTheRewriting) {
  ResetExpressionEngine();
  const PreparedExpression nested = PrepareExpression("((((((((((x*x+1)*x-2)*x+3)*x-4)*x+5)*x-6)*x+7)*x-8)*x+9)*x-10)");
  EXPECT_TRUE(SameAsRewriting(nested, 0.09, 0));
  EXPECT_FALSE(SameAsRewriting(nested, -12.345678901234567, 0));
  EXPECT_FALSE(SameAsRewriting(nested, 5789.065432109876, 0));
  const PreparedExpression sinCos = PrepareExpression("sin(x)*cos(x)/(1+x*x)");
  EXPECT_TRUE(SameAsRewriting(sinCos, 1e20, 0));
  EXPECT_FALSE(SameAsRewriting(sinCos, 1e300, 0));
  // A call's value with a long text fits in a short text, not in a long one.
  EXPECT_TRUE(SameAsRewriting(PrepareExpression("e(30)"), 0, 0));
  EXPECT_FALSE(SameAsRewriting(PrepareExpression("e(700)"), 0, 0));
  // The rewriting may cut off the error the steps find behind such a value.
  EXPECT_FALSE(SameAsRewriting(PrepareExpression("e(700)+1/0"), 0, 0));
  EXPECT_TRUE(SameAsRewriting(PrepareExpression("ln(x)/x"), -1, 0));
  // A point that is not a number has no value, whatever the text.
  EXPECT_TRUE(SameAsRewriting(PrepareExpression("2x"), NAN, 0));
}

TEST(PreparedForm, ReadsTheParametersAtEveryEvaluation) {
  ResetExpressionEngine();
  const PreparedExpression p = PrepareExpression("a*x*x+b*x+c");
  for (real a : {1.0, -2.5, 0.1, 1e-16, 3e12, real{NAN}, real{INFINITY}}) {
    ParamValues[1] = a;
    ParamValues[2] = -a;
    ParamValues[3] = 7;
    SameAsRewriting(p, 1.5, 0);
  }
  ParamValues[1] = 2;
  ParamValues[2] = 0;
  ParamValues[3] = 1;
  int err = -1;
  EXPECT_EQ(EvalPrepared(p, 3, 0, err), 19);
  EXPECT_EQ(err, ExprOk);
  // Other parameter letters: the rewriting evaluator reads the text.
  ParamLetters[1] = 'q';
  EXPECT_FALSE(SameAsRewriting(p, 3, 0));
  ResetExpressionEngine();
}

}  // namespace
