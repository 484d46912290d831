// Number text both ways.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "expr/expr.h"

namespace {

struct ToTextCase {
  real Value;
  const char* Text;
};

// The digits come from the stored binary value rounded at the 15th decimal, with trailing zeros
// dropped: 2/3 ends in 667, while 22026.465794806718 shows 717895. The comparison is on text, so
// it tells "-0" from "0", which a numeric one could not.
TEST(RealToStr, ShortestFixedTextWith15Decimals) {
  const ToTextCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {-0.25, "-0.25"},
      {100, "100"},
      {2.5, "2.5"},
      {-3, "-3"},
      {1999999999, "1999999999"},
      {-1999999999, "-1999999999"},
      {1e-16, "0"},
      {4.9e-16, "0"},
      {1e-15, "0.000000000000001"},
      {1e20, "100000000000000000000"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1, "0.1"},
      {3.14159265358979323846, "3.141592653589793"},
      {22026.465794806718, "22026.465794806717895"},
      {-1e-16, "-0"},  // a tiny negative value keeps its sign
  };
  for (const ToTextCase& c : cases) EXPECT_EQ(RealToStr(c.Value), c.Text) << c.Value;
}

// Only infinities turn into the clamp; a finite value beyond it keeps its own digits.
TEST(RealToStr, NeverWritesExponentsOrNonNumbers) {
  EXPECT_EQ(RealToStr(std::numeric_limits<real>::quiet_NaN()), "0");
  EXPECT_EQ(RealToStr(std::numeric_limits<real>::infinity()), "1999999999");
  EXPECT_EQ(RealToStr(-std::numeric_limits<real>::infinity()), "-1999999999");
  // The text of the largest real is cut to the 255 characters of a text.
  std::string big = RealToStr(DBL_MAX);
  // DBL_MAX has 309 integer digits, so the cut drops the last 54 and the text stands for a far
  // smaller number.
  EXPECT_EQ(big.size(), 255u);
  EXPECT_EQ(big.substr(0, 6), "179769");
  EXPECT_EQ(big.find_first_not_of("0123456789"), std::string::npos);
  // Exponent notation would begin with "-1e" here.
  EXPECT_EQ(RealToStr(-1e300).substr(0, 3), "-10");
  EXPECT_EQ(RealToStr(1e300).find('e'), std::string::npos);
}

struct FromTextCase {
  const char* Text;
  real Value;
};

// Leading spaces and one sign are accepted, but a single unreadable character, even a trailing
// space, makes the whole text 0. The result alone can't tell that from a real zero.
TEST(StrToReal, WholeNumbersOnly) {
  const FromTextCase cases[] = {
      {"2.5", 2.5},    {" 7", 7},       {"   -7", -7},   {"+7", 7},      {"7 ", 0},
      {"2*", 0},       {"", 0},         {"1E2", 100},    {"1e2", 100},   {"1e+2", 100},
      {"25e-1", 2.5},  {"3;4", 0},      {".5", 0.5},     {"5.", 5},      {".", 0},
      {"-", 0},        {"+", 0},        {"1.2.3", 0},    {"1e", 0},      {"1e+", 0},
      {"E2", 0},       {"--1", 0},      {"inf", 0},      {"nan", 0},     {"0x10", 0},
      {"1 2", 0},      {"\t1", 0},      {"-0.25", -0.25}, {"1999999999", 1999999999},
      {"0.000000000000001", 1e-15},
  };
  for (const FromTextCase& c : cases) EXPECT_EQ(StrToReal(c.Text), c.Value) << '"' << c.Text << '"';
}

TEST(StrToReal, OutOfRangeSaturatesOrVanishes) {
  EXPECT_EQ(StrToReal("1e400"), DBL_MAX);
  EXPECT_EQ(StrToReal("-1e400"), -DBL_MAX);
  EXPECT_EQ(StrToReal("1e-400"), 0);
  // The exponent exceeds a 32-bit integer; it must still outweigh the mantissa's five decimal
  // places.
  EXPECT_EQ(StrToReal("0.00001e99999999999"), DBL_MAX);
  EXPECT_EQ(StrToReal("100000e-99999999999"), 0);
  // 255 digits are an ordinary number.
  EXPECT_NEAR(StrToReal("1" + std::string(254, '0')) / 1e254, 1, 1e-12);
}

// The text is what survives, not the real: 1/7 becomes 0.142857142857143, about 1.4e-16 away, and
// that writes the same text again.
TEST(NumberText, TextRoundTripsThroughFifteenDecimals) {
  for (real v : {0.1, -2.75, 123456.789, 1.0 / 7, -1999999999.0, 0.000123}) {
    std::string t = RealToStr(v);
    EXPECT_EQ(RealToStr(StrToReal(t)), t) << v;
    // Half a unit of the 15th decimal, scaled up for values above 1.
    EXPECT_NEAR(StrToReal(t), v, 5e-16 * std::fmax(1, std::fabs(v))) << v;
  }
}

}  // namespace
