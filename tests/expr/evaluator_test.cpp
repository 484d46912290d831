// The text-rewriting evaluator: its texts, its right-to-left products, its
// substitutions and its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/expr.h"
#include "expr/rewriting.h"

namespace {

class Evaluator : public ::testing::Test {
 protected:
  void SetUp() override { ResetExpressionEngine(); }
  void TearDown() override { ResetExpressionEngine(); }
};

struct EvalCase {
  const char* Text;
  real X, Y;
  real Value;
  int Err;
};

void CheckCases(const EvalCase* cases, size_t count, real tolerance) {
  for (size_t i = 0; i < count; ++i) {
    const EvalCase& c = cases[i];
    int err = -1;
    real v = EvalExpression(c.X, c.Y, c.Text, err);
    EXPECT_EQ(err, c.Err) << '"' << c.Text << "\" at " << c.X << "," << c.Y;
    if (tolerance == 0)
      EXPECT_EQ(v, c.Value) << '"' << c.Text << "\" at " << c.X << "," << c.Y;
    else
      EXPECT_NEAR(v, c.Value, tolerance) << '"' << c.Text << "\" at " << c.X << "," << c.Y;
  }
}

TEST_F(Evaluator, ExactTexts) {
  const EvalCase cases[] = {
      {"", 0, 0, 0, 0},
      {"8/4/2", 0, 0, 4, 0},  // products are taken from the right
      {"1/2*4", 0, 0, 0.125, 0},
      {"2*3/4", 0, 0, 1.5, 0},
      {"2-3-4", 0, 0, -5, 0},
      {"-x", -3, 0, 3, 0},
      {"1-x", -3, 0, 4, 0},
      {"2*x", -3, 0, -6, 0},
      {"2/x", -4, 0, -0.5, 0},
      {"(x)", -3, 0, -3, 0},
      {"2x", 5, 0, 25, 0},  // a letter next to a number joins its text
      {"2x", -5, 0, -3, 0},
      {"x2", 0.5, 0, 0.52, 0},
      {"sinx", 0.5, 0, 0.5, 0},  // "sin" takes an empty argument and swallows "0"
      {"1/(x-x)", 1, 0, 0, 1},
      {"1/x", 1e-16, 0, 0, 1},  // the value's text is "0"
      {"1/0*5", 0, 0, 0, 1},
      {"0/5", 0, 0, 0, 0},
      {"e(30)", 0, 0, 1999999999, 0},
      {"-e(30)", 0, 0, -1999999999, 0},
      {"e(30)-e(29)", 0, 0, 1999999999, 0},  // the clamp is on the sum
      {"log(8,2)", 0, 0, 3, 0},
      {"log(5)", 0, 0, 0, 1},
      {"lg(1000)", 0, 0, 3, 0},  // 2.9999999999999996 reads back as 3
      {"log(log(8,2),3)", 0, 0, 1, 0},
      {"P", 0, 0, 3.141592653589793, 0},
      {"E", 0, 0, 2.718281828459045, 0},
      {"e(1)", 0, 0, 2.718281828459045, 0},
      {"2P", 0, 0, 23.141592653589793, 0},  // constants join their neighbours too
      {"PE", 0, 0, 0, 0},                   // two points: not a number
      {"xy", 1, 2, 12, 0},
      {"2**3", 0, 0, 0, 0},
      {"(1)(2)", 0, 0, 0, 0},
      {"(10)(2)", 0, 0, 102, 0},
      {"2,5", 0, 0, 0, 0},
      {"1;2", 0, 0, 0, 0},
      {"exp(x)", 0.5, 0, 0, 0},
      {"2*-3", 0, 0, -3, 0},  // "2*" is not a number
      {"-(2)", 0, 0, -2, 0},
      {"3-(2-5)", 0, 0, 6, 0},
      {"2*(0-3)", 0, 0, -6, 0},
      {"2*(1-3)*(1-4)", 0, 0, 12, 0},
      {"abs(x)", -2.5, 0, 2.5, 0},
      {"trunc(-2.7)", 0, 0, -2, 0},
      {"frac(-2.75)", 0, 0, -0.75, 0},
      {"sng(-7)", 0, 0, -1, 0},
      {"sng(x-x)", 3, 0, 0, 0},
      {"ctg(0)", 0, 0, 0, 1},
      {"tg(0)", 0, 0, 0, 0},
      {"ln(0)", 0, 0, 0, 1},
      {"lg(0)", 0, 0, 0, 1},
      {"ln(x)", -1, 0, 0, 1},
      {"arcsin(1)", 0, 0, 0, 1},
      {"arccos(-1)", 0, 0, 0, 1},
      {"sqr(0,0)", 0, 0, 0, 1},
      {"sqr(0,-1)", 0, 0, 0, 0},
      {"sqr(5,0)", 0, 0, 1, 0},
      {"sqr(-5,0)", 0, 0, 1, 0},
      {"sqr(-8,1/3)", 0, 0, 0, 1},
      {"sqr", 0, 0, 0, 1},  // both arguments count 0
      {"1+ln(0)+1/0", 0, 0, 0, 1},
      {"x*y", 3, -2, -6, 0},
      {"y", 0, 7, 7, 0},
      {"tg(1.570796326794897)", 0, 0, -1999999999, 0},
      {"99999999999", 0, 0, 1999999999, 0},
      {"-99999999999+1", 0, 0, -1999999999, 0},
      {" 1 + 2 ", 0, 0, 3, 0},  // blanks are removed
      {"sin(x)", 0.5, 0, 0.479425538604203, 0},  // through the 15-decimal text
      {"2*sin(x)", -0.5, 0, -0.958851077208406, 0},
      {"arcsin(x)", 0.5, 0, 0.523598775598299, 0},
  };
  CheckCases(cases, std::size(cases), 0);
}

TEST_F(Evaluator, TextsUpToRounding) {
  const real e10 = 22026.465794806717895;
  const EvalCase cases[] = {
      {"sqr(2,3)", 0, 0, 8, 0},
      {"sqr(-2,3)", 0, 0, -8, 0},
      {"sqr(2,20)", 0, 0, e10, 0},
      {"sqr(10,5)", 0, 0, e10, 0},
      {"sqr(0.1,5)", 0, 0, 0.000045399929762, 0},
      {"sqr(2,0.5)", 0, 0, 1.414213562373095, 0},
      {"arcsin(sin(x))", 0.5, 0, 0.5, 0},
      {"sin(arcsin(x))", 0.5, 0, 0.5, 0},
      {"x*x+y*y-1", 0.6, 0.8, 0, 0},
      {"sin(x)*cos(y)", 1, 2, std::sin(1.0) * std::cos(2.0), 0},
      {"sqr(x,3)-2*x+1", 2, 0, 5, 0},
      {"log(abs(x)+1,2)/(1+x*x)", -3, 0, 0.2, 0},
      {"arctg(1)*4", 0, 0, 3.14159265358979, 0},
      {"arcctg(0)*2", 0, 0, 3.14159265358979, 0},
      {"sqr(sin(x),2)+sqr(cos(x),2)", 0.7, 0, 1, 0},
      {"e(ln(x))", 5, 0, 5, 0},
  };
  CheckCases(cases, std::size(cases), 1e-12);
}

TEST_F(Evaluator, ParametersStandForTheirValues) {
  ParamValues[1] = 2;   // a
  ParamValues[2] = -1;  // b
  ParamValues[3] = 1;   // c
  ParamValues[7] = -3;  // k
  ParamValues[9] = 1;   // i
  ParamValues[10] = 0.5;  // t
  const EvalCase cases[] = {
      {"a*x*x+b", 3, 0, 17, 0},
      {"k", 0, 0, -3, 0},
      {"(k)", 0, 0, -3, 0},
      {"2k", 0, 0, -23, 0},  // the sign always goes to the front
      {"2*k", 0, 0, -6, 0},
      {"1-k", 0, 0, 4, 0},
      {"abs(b)", 0, 0, 1, 0},  // the letters of "abs" are not parameters
      {"sin(i)", 0, 0, 0.841470984807897, 0},
      {"tg(t)", 0, 0, 0.54630248984379, 0},
      {"ctg(c)", 0, 0, 0.642092615934331, 0},
      {"arcctg(t)", 0, 0, 1.107148717794090, 0},
      {"d+p+l+h", 0, 0, 0, 0},
      {"a/b/a", 0, 0, -4, 0},
  };
  CheckCases(cases, std::size(cases), 1e-14);
}

TEST_F(Evaluator, EveryEvaluationReadsTheCurrentParameters) {
  int err = 0;
  EXPECT_EQ(EvalExpression(0, 0, "a+1", err), 1);
  ParamValues[1] = 41;
  EXPECT_EQ(EvalExpression(0, 0, "a+1", err), 42);
}

struct RewriteCase {
  const char* Text;
  char Letter;
  real Value;
  const char* Result;
};

WorkText Text(const std::string& t) {
  WorkText s;
  AssignText(s, t);
  return s;
}

TEST_F(Evaluator, SubstitutionTexts) {
  const RewriteCase cases[] = {
      {"1-x", 'x', -3, "1+3"},       {"2*x", 'x', -3, "-2*3"},    {"(x)", 'x', -3, "(-3)"},
      {"x", 'x', -3, "-3"},          {"2x", 'x', -3, "2-3"},      {"x*x", 'x', 0.5, "0.5*0.5"},
      {"1+2*x", 'x', -1, "1-2*1"},   {"(1+2)*x", 'x', -1, "-(1+2)*1"},
      {"log(2,3*x)", 'x', -1, "log(2,-3*1)"}, {" x +  y", 'x', 1, "1+y"},
  };
  for (const RewriteCase& c : cases) {
    WorkText s = Text(c.Text);
    SubstituteValue(s, c.Letter, c.Value);
    EXPECT_EQ(TextToString(s), c.Result) << c.Text;
  }
}

TEST_F(Evaluator, ParameterSubstitutionLeavesFunctionNamesAlone) {
  ParamValues[7] = -3;   // k
  ParamValues[10] = 2;   // t
  ParamValues[1] = 0.5;  // a
  const char* cases[][2] = {
      {"2k", "-23"},
      {"(k)", "(-3)"},
      {"tg(t)+ctg(t)+arctg(t)", "tg(2)+ctg(2)+arctg(2)"},
      {"abs(a)*frac(a)", "abs(0.5)*frac(0.5)"},
      {"k*k", "+3*3"},  // the second sign flip turns the first back
  };
  for (const auto& c : cases) {
    WorkText s = Text(c[0]);
    SubstituteParameters(s);
    EXPECT_EQ(TextToString(s), c[1]) << c[0];
  }
}

TEST_F(Evaluator, NegateTermStepsOverGroupsOnTheLeft) {
  WorkText s = Text("+1+(2+3)*4");
  EXPECT_EQ(NegateTerm(s, 11, false), 0);
  EXPECT_EQ(TextToString(s), "+1-(2+3)*4");
  s = Text("(2*3");
  EXPECT_EQ(NegateTerm(s, 5, false), 1);
  EXPECT_EQ(TextToString(s), "(-2*3");
  s = Text("2*3");
  EXPECT_EQ(NegateTerm(s, 3, true), 0);
  EXPECT_EQ(TextToString(s), "2*3");
}

TEST_F(Evaluator, ProductsTakeEachOperatorsRightSideWhole) {
  const struct {
    const char* Term;
    real Value;
    int Err;
  } cases[] = {
      {"", 0, 0},    {"5", 5, 0},      {"8/4/2", 4, 0}, {"1/2*4", 0.125, 0}, {"2*3/4", 1.5, 0},
      {"*3", 0, 0},  {"3*", 0, 0},     {"2**3", 0, 0},  {"/2", 0, 0},         {"2/", 0, 0},
      {"6/2*0", 0, 1}, {"0*5/2", 0, 0}, {"2/0.5", 4, 0}, {"a*2", 0, 0},
  };
  for (const auto& c : cases) {
    int err = 0;
    std::string t = c.Term;
    EXPECT_EQ(EvalProduct(t.data(), static_cast<int>(t.size()), err), c.Value) << c.Term;
    EXPECT_EQ(err, c.Err) << c.Term;
  }
}

TEST_F(Evaluator, ErrorLeavesZeroAndIsResetByTheNextCall) {
  int err = 0;
  EXPECT_EQ(EvalExpression(0, 0, "5+1/0", err), 0);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(EvalExpression(0, 0, "5", err), 5);
  EXPECT_EQ(err, 0);
}

TEST_F(Evaluator, MissingClosingParenthesisEndsAtTheText) {
  const EvalCase cases[] = {
      {")x(", 2, 0, 0, 0},
      {"sin(x", 0.5, 0, 0.479425538604203, 0},  // the argument runs to the end
      {"abs((x", -2, 0, 2, 0},
      {"log(8,2", 0, 0, 3, 0},
      {"sqr(2", 0, 0, 1, 0},  // the second argument counts 0
      {"sqr(2,", 0, 0, 1, 0},
      {"log(", 0, 0, 0, 1},
      {"sin)x(", 0, 0, 0, 0},
      {"e)2(", 0, 0, 7.38905609893065, 0},  // the argument "2" stands between ")" and "("
      {"2+abs", 0, 0, 2, 0},  // a name that ends the text takes an empty argument
  };
  CheckCases(cases, std::size(cases), 1e-14);
}

TEST_F(Evaluator, OverflowGivesAValueOrNoValueNeverGarbage) {
  const char* texts[] = {
      "e(1000)", "sqr(10,5)*e(700)", "e(700)-e(700)", "e(709)*e(709)*e(709)", "e(e(e(e(9))))",
      "-e(1000)*0", "0*e(800)/e(800)", "e(1000)/e(1000)", "1/e(700)", "1/e(-1000)",
      "tg(e(800))", "sin(e(710))", "ln(e(710))", "sqr(e(710),e(710))", "log(e(710),e(709))",
  };
  for (const char* t : texts) {
    int err = -1;
    real v = EvalExpression(0, 0, t, err);
    EXPECT_TRUE(std::isfinite(v)) << t;
    EXPECT_LE(std::fabs(v), ValueLimit) << t;
    EXPECT_TRUE(err == 0 || (err == 1 && v == 0)) << t;
  }
  int err = 0;
  EXPECT_EQ(EvalExpression(0, 0, "e(1000)", err), ValueLimit);
  EXPECT_EQ(EvalExpression(0, 0, "-e(1000)", err), -ValueLimit);
  EXPECT_EQ(EvalExpression(0, 0, "e(1000)/e(1000)", err), 1);
  EXPECT_EQ(EvalExpression(0, 0, "1/e(-1000)", err), 0);
  EXPECT_EQ(err, 1);  // e(-1000) is 0 in its text
}

TEST_F(Evaluator, LongProductsOfLargeFactorsAreClamped) {
  std::string t = "99999999999";
  while (t.size() + 12 <= 255) t += "*99999999999";
  int err = -1;
  EXPECT_EQ(EvalExpression(0, 0, t, err), ValueLimit);
  EXPECT_EQ(err, 0);
  std::string tiny = "1";
  while (tiny.size() + 18 <= 255) tiny += "/0.000000000000001";
  // 1/(1e-15/(1e-15/...)): fourteen divisors alternate between 1e-15 and 1.
  EXPECT_EQ(EvalExpression(0, 0, tiny, err), 1);
  EXPECT_EQ(err, 0);
}

TEST_F(Evaluator, NonFiniteCoordinatesHaveNoValue) {
  int err = 0;
  EXPECT_EQ(EvalExpression(std::nan(""), 0, "x", err), 0);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(EvalExpression(0, INFINITY, "y", err), 0);
  EXPECT_EQ(err, 1);
}

TEST_F(Evaluator, NonFiniteParametersAreWrittenAsSoundTexts) {
  ParamValues[1] = std::nan("");
  ParamValues[2] = -INFINITY;
  int err = -1;
  EXPECT_EQ(EvalExpression(0, 0, "a+1", err), 1);
  EXPECT_EQ(EvalExpression(0, 0, "b", err), -ValueLimit);
  EXPECT_EQ(err, 0);
}

TEST_F(Evaluator, DeepestNestingOfA255CharacterText) {
  // 126 groups after a sign: 254 characters, 127 levels of recursion.
  std::string t = "-" + std::string(126, '(') + "x" + std::string(126, ')');
  int err = -1;
  ASSERT_EQ(t.size(), 254u);
  EXPECT_EQ(EvalExpression(5, 0, t, err), -5);
  EXPECT_EQ(err, 0);
  // 127 groups fill 255 characters; the "+" put in front of the text pushes
  // the last ")" out, so the groups no longer close and the text counts 0.
  t = std::string(127, '(') + "x" + std::string(127, ')');
  ASSERT_EQ(t.size(), 255u);
  EXPECT_EQ(EvalExpression(5, 0, t, err), 0);
  EXPECT_EQ(err, 0);
  // 85 nested exponentials of 0 end above the clamp.
  std::string e;
  for (int i = 0; i < 84; ++i) e += "e(";
  e += "0";
  e += std::string(84, ')');
  EXPECT_EQ(EvalExpression(0, 0, e, err), ValueLimit);
  // 51 nested sines.
  std::string s;
  for (int i = 0; i < 50; ++i) s += "sin(";
  s += "x" + std::string(50, ')');
  real v = EvalExpression(1, 0, s, err);
  EXPECT_EQ(err, 0);
  EXPECT_GT(v, 0.2);
  EXPECT_LT(v, 0.3);
  // Unbalanced nesting to the end of the text.
  EXPECT_EQ(EvalExpression(3, 0, std::string(254, '(') + "x", err), 0);
  EXPECT_EQ(EvalExpression(3, 0, std::string(120, '(') + "abs(" + std::string(131, '('), err), 0);
}

TEST_F(Evaluator, TextsAreCutAt255Characters) {
  std::string ones;
  while (ones.size() < 300) ones += "1+";
  int err = -1;
  // Cut to 127 times "1+" and one "1"; the "+" put in front then pushes
  // that last "1" out.
  EXPECT_EQ(EvalExpression(0, 0, ones, err), 127);
  // Inserting the value of x pushes the last characters out, and so does the
  // "+" put in front of the text.
  std::string t = "x";
  for (int i = 0; i < 127; ++i) t += "+1";
  ASSERT_EQ(t.size(), 255u);
  EXPECT_EQ(EvalExpression(0.5, 0, t, err), 125.5);
  EXPECT_EQ(err, 0);
}

TEST_F(Evaluator, AnyTextOfAllowedCharactersGivesASoundResult) {
  // Deterministic pseudo-random texts over the language's characters and
  // names; each must give a finite value within the limit, or no value.
  const char* atoms[] = {"x", "y", "1", "0", ".", "5", "+", "-", "*", "/", "(", ")", ",", ";",
                         "P", "E", "a", "k", "t", "sin", "e", "log", "sqr", "ln", "arcctg", "tg"};
  unsigned state = 12345;
  for (int n = 0; n < 3000; ++n) {
    std::string t;
    int len = static_cast<int>((state >> 8) % 40);
    for (int i = 0; i < len; ++i) {
      state = state * 1103515245u + 12345u;
      t += atoms[(state >> 16) % std::size(atoms)];
    }
    state = state * 1103515245u + 12345u;
    int err = -1;
    real v = EvalExpression(-1.5, 2.25, t, err);
    ASSERT_TRUE(err == 0 || err == 1) << t;
    ASSERT_TRUE(std::isfinite(v)) << t;
    ASSERT_LE(std::fabs(v), ValueLimit) << t;
    if (err == 1) {
      ASSERT_EQ(v, 0) << t;
    }
  }
}

}  // namespace
