// The live engine against a frozen copy of the evaluator as it stood before
// its speed work: every result, value and error code, must be bit for bit
// the same on a large corpus of texts, points and parameter values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "expr/expr.h"
#include "expr/prepared.h"
#include "expr/rewriting.h"
#include "tests/expr/reference/old_expr.inc"

namespace {

// Both engines read their own parameter tables; each case sets both alike.
void SetParam(int i, real v) {
  // The tables are separate globals used with indexes from 1 to ParamCount. A write to one alone
  // would show up as a false difference. The prepared form is not told of the change; it has to
  // notice the new value by itself at the next evaluation.
  ParamValues[i] = v;
  OldExpr::ParamValues[i] = v;
}

void ResetBoth() {
  // Both are reset together, so that neither engine enters a case with state the other lacks.
  ResetExpressionEngine();
  OldExpr::ResetExpressionEngine();
}

// The cases of one text at one set of parameters, kept for the row form,
// with the frozen evaluator's results.
struct RowCases {
  std::string Text;
  ParamState Params;
  std::vector<real> X, Y, Value;
  std::vector<int> Err;
};

struct Tally {
  long Cases = 0;
  long Differences = 0;
  long Prepared = 0;  // cases the prepared form's steps computed themselves
  long RowCases = 0;  // cases compared through the row form too
  struct RowCases Rows;
};

bool SameParams(const ParamState& a, const ParamState& b) {
  return std::memcmp(a.Letters, b.Letters, sizeof a.Letters) == 0 &&
         std::memcmp(a.Values, b.Values, sizeof a.Values) == 0;
}

const PreparedExpression& PreparedFor(const std::string& text);

// The kept cases through the row form, at the parameters they were
// computed with.
void CompareRows(Tally& tally) {
  RowCases& rows = tally.Rows;
  if (rows.X.empty()) return;
  const ParamState now = Params;
  Params = rows.Params;
  const int n = static_cast<int>(rows.X.size());
  std::vector<real> values(rows.X.size(), -7);
  std::vector<int> errs(rows.X.size(), -7);
  EvalPreparedPoints(PreparedFor(rows.Text), rows.X.data(), rows.Y.data(), n, values.data(), errs.data());
  Params = now;
  for (size_t k = 0; k < rows.X.size(); ++k) {
    ++tally.RowCases;
    if (RealBits(values[k]) == RealBits(rows.Value[k]) && errs[k] == rows.Err[k]) continue;
    ++tally.Differences;
    if (tally.Differences <= 10)
      ADD_FAILURE() << '"' << rows.Text << "\" at x = " << rows.X[k] << ", y = " << rows.Y[k] << ": row "
                    << values[k] << " (err " << errs[k] << "), old " << rows.Value[k] << " (err " << rows.Err[k]
                    << ")";
  }
  rows.X.clear();
  rows.Y.clear();
  rows.Value.clear();
  rows.Err.clear();
}

// The tally once the kept cases have been through the row form.
const Tally& Finished(Tally& tally) {
  CompareRows(tally);
  EXPECT_GT(tally.RowCases, tally.Cases / 2);
  return tally;
}

// Keeps a case for the row form; the rows are compared when the text or
// the parameters change, and in rows of more than one row's length.
void KeepForRows(Tally& tally, const std::string& text, real x, real y, real v, int err) {
  RowCases& rows = tally.Rows;
  if (!rows.X.empty() && (rows.Text != text || !SameParams(rows.Params, Params) ||
                          rows.X.size() >= static_cast<size_t>(PreparedRowSize * 2 + 7)))
    CompareRows(tally);
  if (rows.X.empty()) {
    rows.Text = text;
    rows.Params = Params;
  }
  rows.X.push_back(x);
  rows.Y.push_back(y);
  rows.Value.push_back(v);
  rows.Err.push_back(err);
}

// The prepared form of the text compared last: a text keeps it from one
// point to the next, so that it sees the parameters change between calls.
const PreparedExpression& PreparedFor(const std::string& text) {
  // The static object outlives the call, and the returned reference points to it. A call with
  // another text replaces what the reference shows, so it must not be kept across texts.
  static PreparedExpression last = PrepareExpression("");
  // The text alone decides on a rebuild. New parameter values leave the prepared form in place,
  // which is what lets the tests catch a form that has stored an old value.
  if (last.Text != text) last = PrepareExpression(text);
  return last;
}

// Evaluates text at (x, y) with the live engine, its prepared form and the
// frozen one, and notes a difference.
void Compare(Tally& tally, const std::string& text, real x, real y) {
  int errNew = -7, errOld = -7, errFast = -7;
  const real vNew = EvalExpression(x, y, text, errNew);
  const real vOld = OldExpr::EvalExpression(x, y, text, errOld);
  real vFast = 0;
  KeepForRows(tally, text, x, y, vOld, errOld);
  const bool fast = TryEvalPrepared(PreparedFor(text), x, y, vFast, errFast);
  if (!fast) vFast = EvalPrepared(PreparedFor(text), x, y, errFast);
  ++tally.Cases;
  tally.Prepared += fast ? 1 : 0;
  if (RealBits(vNew) != RealBits(vOld) || errNew != errOld || RealBits(vFast) != RealBits(vOld) || errFast != errOld) {
    ++tally.Differences;
    if (tally.Differences <= 10)
      ADD_FAILURE() << '"' << text << "\" at x = " << x << ", y = " << y << ": new " << vNew << " (err "
                    << errNew << "), prepared " << vFast << " (err " << errFast << ", "
                    << (fast ? "steps" : "rewriting") << "), old " << vOld << " (err " << errOld << ")";
  }
}

// The points every text is tried at: the screen's grids, the abscissas of
// the derivative plots, and values at the edges of the number text.
std::vector<real> Points() {
  // Many entries are close neighbours on purpose. 18446744073709549568 is the last double below
  // 2^64, and 9007199254740993 cannot be held, so it becomes 9007199254740992. Both zeros are
  // listed since their bits differ.
  std::vector<real> p = {0.0,
                         -0.0,
                         1,
                         -1,
                         0.5,
                         -1.5,
                         2.25,
                         3,
                         -3,
                         1e-16,
                         -1e-16,
                         4e-16,
                         5e-16,
                         5.000000000000001e-16,
                         6e-16,
                         1e-15,
                         -1e-15,
                         1.5e-15,
                         0.000000000000001,
                         0.9999999999999994,
                         0.9999999999999996,
                         0.99999999999999994,
                         0.9999999999999999,
                         1.0000000000000002,
                         9.007199254740991,
                         9.007199254740993,
                         -9.007199254740993,
                         123456.78901234567,
                         1999999999,
                         -1999999999,
                         1999999999.5,
                         2000000000,
                         -2e9,
                         4294967296.0,
                         9007199254740991.0,
                         9007199254740993.0,
                         1e17,
                         18446744073709549568.0,
                         18446744073709551616.0,
                         -18446744073709551616.0,
                         1e20,
                         1e22,
                         1e23,
                         1e100,
                         -1e200,
                         1e300,
                         DBL_MAX,
                         -DBL_MAX,
                         DBL_MIN,
                         5e-324,
                         -5e-324,
                         1e-300,
                         3.141592653589793,
                         2.718281828459045,
                         1.0 / 3,
                         -2.0 / 3,
                         0.1,
                         0.2,
                         0.3,
                         0.7,
                         100,
                         -700,
                         710,
                         1e10};
  for (int k = -167; k <= 166; k += 7) p.push_back(k * 0.03);
  // Abscissas as the seventh derivative samples them: sums of steps of
  // n/50 divided again and again by 1.2.
  for (int i = -320; i <= 320; i += 37) {
    // For i = -320 this starts at -9.63. The steps then alternate in sign and shrink: +0.14 gives
    // -9.49, -0.11667 gives about -9.60667, and so on. The repeated rounding leaves values with
    // long digit tails, which short decimals would not test.
    real x = (i - 1) * 0.03;
    real h = 7 / 50.0;
    for (int d = 0; d < 6; ++d) {
      x += (d % 2 == 0 ? h : -h);
      p.push_back(x);
      h = h / 1.2;
    }
    // One more point just beside the last sample, so each start yields seven points.
    p.push_back(x - 0.0001);
  }
  return p;
}

// Random reals of every magnitude and random bit patterns, not-a-number
// and infinities included.
real RandomReal(std::mt19937_64& rng) {
  switch (rng() % 6) {
    // Any 64-bit pattern may come up, so subnormals and unusual not-a-number patterns are
    // included.
    case 0: return RealFromBits(rng());
    // The shift leaves 53 bits, which a double holds exactly, and the power of two from -120 to 19
    // then scales them without rounding. The results stay below 2^72.
    case 1: return std::ldexp(static_cast<real>(rng() >> 11), static_cast<int>(rng() % 140) - 120);
    case 2: return -std::ldexp(static_cast<real>(rng() >> 11), static_cast<int>(rng() % 140) - 120);
    // The cast to a signed type must come before the subtraction: the generator's numbers are
    // unsigned, and 0 - 2000 would wrap to a huge value. The range is -2 to 2 in thousandths.
    case 3: return static_cast<real>(static_cast<int64_t>(rng() % 4001) - 2000) / 1000.0;
    // Multiples of 0.03/7 up to about 4286 in size, few of which have a short decimal form.
    case 4: return (static_cast<real>(rng() % 2000001) - 1000000.0) * 0.03 / 7.0;
    default: {
      const real special[] = {NAN, -NAN, INFINITY, -INFINITY, 0.0, -0.0, 1e-16, 5e-16, 1999999999, 1e300};
      return special[rng() % std::size(special)];
    }
  }
}

// Random texts over the language's characters, names, letters and numbers,
// well-formed or not, up to beyond the 255-character cut.
std::string RandomAtoms(std::mt19937_64& rng, int maxAtoms) {
  // Repeated entries are weights: x, y, the operators and the brackets are listed twice so that
  // they come up more often than a single letter or name.
  static const char* const atoms[] = {
      "x",     "y",     "x",      "y",     "1",     "0",     ".",      "5",   "2",    "9",     "+",
      "-",     "*",     "/",      "+",     "-",     "*",     "/",      "(",   ")",    "(",     ")",
      ",",     ";",     " ",      "P",     "E",     "a",     "b",      "c",   "d",    "p",     "l",
      "k",     "h",     "i",     "t",      "q",     "X",     "arcsin", "arccos", "arctg", "arcctg", "sin",
      "cos",   "ctg",   "tg",     "ln",    "e",     "lg",    "abs",    "sng", "trunc", "frac", "log",
      "sqr",   "sin(",  "cos(",   "sqr(",  "log(",  "e(",    "0.5",    "10",  "1000", "700",   "0.000000000000001",
      "99999999999", "123456789012345678901", "1e5", "1E5", "sin(x)", "x*x", "(x+1)", "-x", "2x"};
  std::string t;
  // The count runs from 0 to maxAtoms, so the empty text occurs as well. Atoms have up to 21
  // characters, which lets 120 of them pass the cut.
  const int len = static_cast<int>(rng() % static_cast<uint64_t>(maxAtoms + 1));
  for (int i = 0; i < len; ++i) t += atoms[rng() % std::size(atoms)];
  return t;
}

// A random well-formed expression of the language, depth-limited.
std::string RandomExpression(std::mt19937_64& rng, int depth) {
  static const char* const leaves[] = {"x", "y", "a", "b", "c", "k", "t", "P", "E", "1", "2", "0",
                                       "0.5", "3.25", "10", "1000", "0.001", "7", "x", "x"};
  static const char* const ones[] = {"arcsin", "arccos", "arctg", "arcctg", "sin", "cos", "ctg", "tg",
                                     "ln",     "e",      "lg",    "abs",    "sng", "trunc", "frac"};
  static const char* const ops[] = {"+", "-", "*", "/"};
  // The depth test ends the recursion, and the one-in-four chance ends some branches early, so the
  // trees come out uneven.
  if (depth <= 0 || rng() % 4 == 0) {
    std::string leaf = leaves[rng() % std::size(leaves)];
    // The minus is put on without brackets, so texts such as 2*-3 or x--1 arise, with a sign right
    // after an operator.
    if (rng() % 8 == 0) leaf = "-" + leaf;
    return leaf;
  }
  switch (rng() % 5) {
    case 0: return std::string(ones[rng() % std::size(ones)]) + "(" + RandomExpression(rng, depth - 1) + ")";
    case 1:
      return std::string(rng() % 2 ? "log(" : "sqr(") + RandomExpression(rng, depth - 1) + "," +
             RandomExpression(rng, depth - 1) + ")";
    case 2: return "(" + RandomExpression(rng, depth - 1) + ")";
    // Covers two of the five draws, which makes operators the likeliest form.
    default:
      // The operands get no brackets, so precedence in the text decides and not the tree: x+1
      // multiplied by 2 is written x+1*2. Nothing depends on this, because the engines are
      // compared with each other and not with a known value.
      return RandomExpression(rng, depth - 1) + ops[rng() % std::size(ops)] + RandomExpression(rng, depth - 1);
  }
}

// The texts the programs, the benchmarks and the fuzzer's seeds use.
const char* const KnownTexts[] = {
    "x*x+y*y-1",
    "sin(x)*cos(y)",
    "sqr(x,3)-2*x+1",
    "log(abs(x)+1,2)/(1+x*x)",
    "((((((((((x*x+1)*x-2)*x+3)*x-4)*x+5)*x-6)*x+7)*x-8)*x+9)*x-10)",
    "a*x*x+b*x+c",
    "1",
    "sin(x)*cos(x)/(1+x*x)",
    "sin(x)*x",
    "sin(x)",
    "1/x",
    "log(log(8,2),3)",
    "arcsin(sin(x))+arcctg(tg(x))/frac(trunc(lg(ln(abs(sng(x))))))",
    "((((((((((x))))))))))",
    " -1.5E3 ",
    "e(1000)*sqr(10,5)",
    "X(t);Y(t)",
    "2k+a*b/t",
    "sqr(-2,3)-2*x+1",
    ")x(",
    "8/4/2",
    "2x",
    "x2",
    "sinx",
    "2P",
    "PE",
    "xy",
    "-(2)",
    "3-(2-5)",
    "2*-3",
    "(10)(2)",
    "e(30)-e(29)",
    "lg(1000)",
    "1/(x-x)",
    // A two-argument name whose empty second argument begins past the end
    // of a full working text.
    "999999999999a51000EEEEEEEEEEEP0.0000000000000015)xlogarcsinarcsinEEEEEEbEPEEEEEEE",
};

TEST(EvaluatorIdentity, KnownTextsAtManyPoints) {
  ResetBoth();
  Tally tally;
  const std::vector<real> points = Points();
  std::mt19937_64 rng(7);
  for (const char* text : KnownTexts) {
    for (real x : points) Compare(tally, text, x, 0.5);
    for (real y : points) Compare(tally, text, -1.5, y);
    for (int i = 0; i < 1000; ++i) {
      SetParam(1 + static_cast<int>(rng() % ParamCount), RandomReal(rng));
      Compare(tally, text, RandomReal(rng), RandomReal(rng));
    }
    ResetBoth();
  }
  EXPECT_EQ(Finished(tally).Differences, 0) << "of " << tally.Cases << " cases, " << tally.Prepared << " by the steps";
  RecordProperty("prepared", static_cast<int>(tally.Prepared));
  RecordProperty("cases", static_cast<int>(tally.Cases));
  EXPECT_GT(tally.Cases, 50000);
}

TEST(EvaluatorIdentity, TheSoundnessCorpus) {
  // The same texts as the soundness test, each at many points.
  ResetBoth();
  const char* atoms[] = {"x", "y", "1", "0", ".", "5", "+", "-", "*", "/", "(", ")", ",", ";",
                         "P", "E", "a", "k", "t", "sin", "e", "log", "sqr", "ln", "arcctg", "tg"};
  const std::vector<real> points = Points();
  Tally tally;
  unsigned state = 12345;
  for (int n = 0; n < 3000; ++n) {
    std::string t;
    int len = static_cast<int>((state >> 8) % 40);
    for (int i = 0; i < len; ++i) {
      state = state * 1103515245u + 12345u;
      t += atoms[(state >> 16) % std::size(atoms)];
    }
    state = state * 1103515245u + 12345u;
    Compare(tally, t, -1.5, 2.25);
    for (size_t k = static_cast<size_t>(n) % 5; k < points.size(); k += 5)
      Compare(tally, t, points[k], points[(k * 7 + 3) % points.size()]);
  }
  EXPECT_EQ(Finished(tally).Differences, 0) << "of " << tally.Cases << " cases, " << tally.Prepared << " by the steps";
  RecordProperty("prepared", static_cast<int>(tally.Prepared));
  RecordProperty("cases", static_cast<int>(tally.Cases));
  EXPECT_GT(tally.Cases, 100000);
}

TEST(EvaluatorIdentity, RandomTextsAndParameters) {
  std::mt19937_64 rng(20240611);
  Tally tally;
  for (int n = 0; n < 25000; ++n) {
    ResetBoth();
    if (n % 3 != 0)
      for (int i = 1; i <= ParamCount; ++i) SetParam(i, RandomReal(rng));
    const std::string t = n % 2 == 0 ? RandomAtoms(rng, n % 10 == 0 ? 120 : 30) : RandomExpression(rng, 5);
    for (int k = 0; k < 8; ++k) Compare(tally, t, RandomReal(rng), RandomReal(rng));
  }
  EXPECT_EQ(Finished(tally).Differences, 0) << "of " << tally.Cases << " cases, " << tally.Prepared << " by the steps";
  RecordProperty("prepared", static_cast<int>(tally.Prepared));
  RecordProperty("cases", static_cast<int>(tally.Cases));
  EXPECT_GT(tally.Cases, 190000);
}

TEST(EvaluatorIdentity, NumberTextBothWays) {
  std::mt19937_64 rng(99);
  long differences = 0;
  for (int n = 0; n < 200000; ++n) {
    const real v = RandomReal(rng);
    const std::string a = RealToStr(v);
    const std::string b = OldExpr::RealToStr(v);
    // The count rises just on a mismatch, because && skips the increment otherwise; past ten it
    // still counts but prints nothing.
    if (a != b && ++differences <= 10) ADD_FAILURE() << "RealToStr(" << v << "): " << a << " / " << b;
    const real r = StrToReal(a);
    // Both readers get the live engine's text, so reading is compared by itself even where the two
    // written texts differ.
    const real q = OldExpr::StrToReal(a);
    if (RealBits(r) != RealBits(q) && ++differences <= 10) ADD_FAILURE() << "StrToReal(" << a << ")";
  }
  EXPECT_EQ(differences, 0);
}

TEST(EvaluatorIdentity, UnusualParameterLetters) {
  // Letters that are also digits, signs, variables, constants or name
  // characters.
  const char letters[] = {'1', '0', '5', '.', '-', '+', 'x', 'y', 'P', 'E', 's', 'n', 'o', 'g', 'r',
                          '|', '(', ')', ',', '*', '/', ' ', 'e', 'u', 'q', '\0'};
  std::mt19937_64 rng(31);
  Tally tally;
  for (int n = 0; n < 6000; ++n) {
    ResetBoth();
    for (int i = 1; i <= ParamCount; ++i) {
      if (rng() % 3 == 0) {
        const char c = letters[rng() % std::size(letters)];
        ParamLetters[i] = c;
        OldExpr::ParamLetters[i] = c;
      }
      SetParam(i, RandomReal(rng));
    }
    const std::string t = n % 2 == 0 ? RandomAtoms(rng, 40) : RandomExpression(rng, 4);
    for (int k = 0; k < 5; ++k) Compare(tally, t, RandomReal(rng), RandomReal(rng));
  }
  ResetBoth();
  EXPECT_EQ(Finished(tally).Differences, 0) << "of " << tally.Cases << " cases, " << tally.Prepared << " by the steps";
  RecordProperty("prepared", static_cast<int>(tally.Prepared));
  RecordProperty("cases", static_cast<int>(tally.Cases));
}

TEST(EvaluatorIdentity, PlainNumberTexts) {
  // Digits with one point or none, 1 to 21 of them, at every place, with
  // runs of nines and zeros that sit at rounding boundaries.
  std::mt19937_64 rng(2718);
  long differences = 0;
  long cases = 0;
  for (int n = 0; n < 400000; ++n) {
    // Up to 21 digits, one more than 2^64 has, so the digits can exceed what a 64-bit integer
    // holds.
    const int digits = 1 + static_cast<int>(rng() % 21);
    std::string t;
    const int style = static_cast<int>(rng() % 4);
    for (int i = 0; i < digits; ++i) {
      char c = static_cast<char>('0' + rng() % 10);
      // Seven in eight digits after the first become 9, so that rounding has to carry through a
      // long run, as in 4999.97. Style 2 does the same with zeros after two free digits, and the
      // other two styles stay random.
      if (style == 1 && i > 0) c = (rng() % 8 != 0) ? '9' : c;
      if (style == 2 && i > 1) c = (rng() % 8 != 0) ? '0' : c;
      t += c;
    }
    // The point may land at either end: 12 can become .12, 1.2 or 12. with nothing after it.
    if (rng() % 5 != 0) t.insert(rng() % (t.size() + 1), 1, '.');
    const real a = StrToReal(t);
    const real b = OldExpr::StrToReal(t);
    ++cases;
    if (RealBits(a) != RealBits(b) && ++differences <= 10) ADD_FAILURE() << "StrToReal(\"" << t << "\"): " << a << " / " << b;
    // The same text as a factor of a product.
    int e1 = 0, e2 = 0;
    // The number serves once as a factor and once as a divisor. A text of zeros makes the divisor
    // 0, and then the error codes have to agree too.
    const std::string product = "3*" + t + "/" + t;
    const real p = EvalProduct(product.data(), static_cast<int>(product.size()), e1);
    const real q = OldExpr::EvalProduct(product.data(), static_cast<int>(product.size()), e2);
    if ((RealBits(p) != RealBits(q) || e1 != e2) && ++differences <= 10) ADD_FAILURE() << "product " << product;
  }
  EXPECT_EQ(differences, 0) << "of " << cases << " texts";
}

// The prepared form's hard places: every text above at points a few units
// in the last place around the values where the number text changes its
// shape (0, 10^-16 to 10^-15, the halves of 10^-15, 8, 2^52 / 10^15, the
// clamp, 10^10, 2^53, 2^64, 10^20, 10^300), with parameters changed between
// the calls on one prepared form.
TEST(EvaluatorIdentity, PreparedFormAroundSpecialValues) {
  const real centres[] = {0,      1e-16,  4.9999999999999999e-16, 5e-16, 1e-15, 1.5e-15, 0.5, 1,
                          4.503599627370496, 7.9999999999999991, 8, 9.5, 1999999999, 2e9, 1e10, 9007199254740992.0,
                          18446744073709551616.0, 1e20, 1e300, -12.345678901234567, 5789.065432109876, 0.09,
                          1.0 / 65536, 3.0 / 65536};
  const char* const texts[] = {"x*x+y*y-1", "sin(x)*cos(x)/(1+x*x)", "x*x*x-2*x+1", "ln(x)/x",
                               "((((((((((x*x+1)*x-2)*x+3)*x-4)*x+5)*x-6)*x+7)*x-8)*x+9)*x-10)", "a*x*x+b*x+c",
                               "x", "-x", "(x)", "1/x", "e(x)", "tg(x)*ctg(y)", "log(x,y)", "sqr(x,y)/(x-y)",
                               "trunc(x)-frac(y)+abs(-x)*sng(y)", "(((x)))*((y))/(((a)))", "c*(x+y)-d/(t-k)"};
  ResetBoth();
  Tally tally;
  std::mt19937_64 rng(1234);
  for (const char* text : texts) {
    for (real c : centres) {
      for (real sign : {1.0, -1.0}) {
        real v = sign * c;
        for (int k = 0; k < 4; ++k) v = std::nextafter(v, -INFINITY);
        for (int k = 0; k < 9; ++k) {
          SetParam(1 + static_cast<int>(rng() % 4), k % 2 == 0 ? v : -v);
          Compare(tally, text, v, 0.27);
          Compare(tally, text, -1.5, v);
          Compare(tally, text, v, v);
          v = std::nextafter(v, INFINITY);
        }
      }
    }
    // Random magnitudes from 10^-8 to 10^5.
    for (int k = 0; k < 300; ++k) {
      const real m = std::pow(10.0, -8.0 + 13.0 * static_cast<real>(rng() % 100000) / 100000.0);
      Compare(tally, text, rng() % 2 == 0 ? m : -m, static_cast<real>(rng() % 1000) * 0.01);
    }
    ResetBoth();
  }
  EXPECT_EQ(Finished(tally).Differences, 0) << "of " << tally.Cases << " cases, " << tally.Prepared << " by the steps";
  RecordProperty("prepared", static_cast<int>(tally.Prepared));
  EXPECT_GT(tally.Prepared, tally.Cases / 2);
}

// Sums of many calls, from well below the 255-character cut to beyond it:
// where the length bound decides whether the steps may compute a point,
// which the rewriting cuts when its working texts really pass 255
// characters. The points: the screen's grid, and values with long texts.
TEST(EvaluatorIdentity, LongSumsOfCallsAroundTheCut) {
  static const char* const calls[] = {"sin", "cos", "ln", "abs", "arctg", "arcctg", "frac", "trunc", "lg", "sng",
                                      "arcsin", "e", "tg"};
  static const char* const args[] = {"x", "y", "x*y", "x-y", "abs(x)+1", "x*x+1", "y*y", "2*y", "sin(x)", "(x+y)",
                                     "ln(abs(y)+2)", "cos(x*y)/2", "a", "k*x"};
  static const char* const joins[] = {"+", "-", "*", "+", "-", "/"};
  std::mt19937_64 rng(255);
  ResetBoth();
  Tally tally;
  std::vector<real> points;
  for (int k = -167; k <= 166; k += 23) points.push_back(k * 0.03);
  for (real v : {1e-16, 123456.78901234567, -1999999999.0, 1e15, 0.1}) points.push_back(v);
  for (int n = 0; n < 400; ++n) {
    std::string t;
    const int terms = 4 + static_cast<int>(rng() % 14);
    for (int i = 0; i < terms; ++i) {
      if (i > 0) t += joins[rng() % std::size(joins)];
      if (rng() % 5 == 0) t += "0.5*";
      t += calls[rng() % std::size(calls)];
      t += "(";
      t += args[rng() % std::size(args)];
      t += ")";
    }
    SetParam(1, n % 3 == 0 ? 1.5 : -0.000123456789);
    SetParam(7, 0.25);
    for (size_t i = 0; i < points.size(); ++i)
      for (size_t j = i % 3; j < points.size(); j += 3) Compare(tally, t, points[i], points[j]);
  }
  ResetBoth();
  EXPECT_EQ(Finished(tally).Differences, 0) << "of " << tally.Cases << " cases, " << tally.Prepared << " by the steps";
  // The bound lets the steps take most of the points below the cut.
  EXPECT_GT(tally.Prepared, tally.Cases / 4);
  RecordProperty("prepared", static_cast<int>(tally.Prepared));
}

// Long sums of every kind of factor, 120 to 255 characters, whose whole
// text the rewriting cuts at most points: the terms before the first one
// the cut reaches, and that one rewritten behind them, must give the
// rewriting's result at every point. Rows of the picture's grid, so that
// the cut falls in every place of the text, and points with long or tiny
// texts.
TEST(EvaluatorIdentity, LongSumsTheRewritingCuts) {
  // Half the texts only call functions defined everywhere and never
  // divide; the others have no value at many points. The model must take
  // nearly all the points of both.
  static const char* const calls[] = {"sin", "cos", "abs", "arctg", "arcctg", "frac", "trunc", "sng",
                                      "ln", "lg", "arcsin", "arccos", "e", "tg", "ctg"};
  constexpr size_t Everywhere = 8;
  static const char* const args[] = {"x", "y", "x*y", "x-y", "abs(x)+1", "x*x+1", "2*y", "(x+y)", "a*x", "k-y",
                                     "sin(x)", "ln(abs(y)+2)", "y/3", "-x", "x+P", "E*y"};
  static const char* const plain[] = {"x", "y", "a", "k", "P", "E", "2", "0.5", "13.25", "(x+y)", "(2*x-y)",
                                      "(x*y)", "(sin(x)+1)", "sqr(x,2)", "sqr(y,3)", "log(abs(x)+2,3)", "((x))"};
  std::mt19937_64 rng(161);
  ResetBoth();
  Tally tally;
  std::vector<real> xs, ys;
  for (int i = -167; i <= 166; i += 29) xs.push_back(i * 0.03);
  for (int j = 0; j < 334; j += 11) ys.push_back((j - 166) * 0.03);
  const std::vector<real> gridXs = xs, gridYs = ys;
  for (real v : {-0.0, 1e-17, -1e-17, 123456.789, -1999999999.0, 3e9, -1e200}) {
    xs.push_back(v);
    ys.push_back(v);
  }
  long rowPoints = 0, rewritten = 0;
  for (int n = 0; n < 240; ++n) {
    const bool everywhere = n % 2 == 0;
    std::string t;
    const size_t target = 120 + rng() % 136;
    for (int terms = 0;; ++terms) {
      std::string term;
      if (terms > 0 || rng() % 3 == 0) term += rng() % 2 == 0 ? "+" : "-";
      const int factors = 1 + static_cast<int>(rng() % 3);
      for (int f = 0; f < factors; ++f) {
        if (f > 0) term += !everywhere && rng() % 4 == 0 ? "/" : "*";
        if (rng() % 2 == 0) {
          term += plain[rng() % std::size(plain)];
        } else {
          term += calls[rng() % (everywhere ? Everywhere : std::size(calls))];
          term += "(";
          term += args[rng() % std::size(args)];
          term += ")";
        }
      }
      if (t.size() + term.size() > 255 || (t.size() >= target && terms > 1)) break;
      t += term;
    }
    SetParam(1, n % 3 == 0 ? 1.5 : (n % 3 == 1 ? -0.000123456789 : -2.0));
    SetParam(7, n % 2 == 0 ? 0.25 : -3.5);
    for (real x : xs)
      for (real y : ys) Compare(tally, t, x, y);
    // The picture's way, on its grid: a column of points at one x.
    const PreparedExpression p = PrepareExpression(t);
    std::vector<real> column(gridYs.size()), values(gridYs.size());
    std::vector<int> errs(gridYs.size());
    for (real x : gridXs) {
      std::fill(column.begin(), column.end(), x);
      rewritten +=
          EvalPreparedPoints(p, column.data(), gridYs.data(), static_cast<int>(gridYs.size()), values.data(), errs.data());
      rowPoints += static_cast<long>(gridYs.size());
    }
  }
  ResetBoth();
  EXPECT_EQ(Finished(tally).Differences, 0) << "of " << tally.Cases << " cases, " << tally.Prepared << " by the steps";
  // The model takes nearly all the points the rewriting cuts.
  EXPECT_LT(rewritten, rowPoints / 100) << rewritten << " of " << rowPoints << " points rewritten";
  RecordProperty("rewritten", static_cast<int>(rewritten));
}

// Sums of 16 terms of calls in about 160 characters on the start view's
// whole grid, cut at nearly every point: one defined everywhere, one
// without a value on half the picture.
class SixteenCalls : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(
    OnThePictureGrid, SixteenCalls,
    testing::Values("sin(x)+cos(y)+ln(abs(x)+1)+arctg(y)+sin(x*y)+cos(x-y)+ln(abs(y)+25)+arctg(x)+abs(x-2*y)+"
                    "abs(y)+sin(2*x)+cos(3*y)+ln(x*x+1)+arctg(x+y)+abs(sin(x))+cos(x)*sin(y+1)",
                    "sin(x)+cos(y)+ln(x)+arctg(y)+sin(x*y)+cos(x-y)+ln(abs(y)+25)+arctg(x)/y+abs(x-2*y)+abs(y)+"
                    "sin(2*x)+cos(3*y)+ln(x*x+1)+arctg(x+y)+abs(sin(x))+cos(x)*ln(y+1)"),
    [](const testing::TestParamInfo<const char*>& info) {
      return std::string(info.index == 0 ? "DefinedEverywhere" : "WithoutAValueOnHalfThePicture");
    });

TEST_P(SixteenCalls, EveryPointAsTheRewriting) {
  const std::string t = GetParam();
  ResetBoth();
  const PreparedExpression p = PrepareExpression(t);
  std::vector<real> ys(334), xs(334), values(334);
  std::vector<int> errs(334);
  for (int j = 0; j < 334; ++j) ys[static_cast<size_t>(j)] = (j - 166) * 0.03;
  long wrong = 0, rewritten = 0;
  for (int i = -167; i <= 166; i += 3) {
    std::fill(xs.begin(), xs.end(), i * 0.03);
    rewritten += EvalPreparedPoints(p, xs.data(), ys.data(), 334, values.data(), errs.data());
    for (size_t j = 0; j < ys.size(); ++j) {
      int err = -7;
      const real want = OldExpr::EvalExpression(xs[j], ys[j], t, err);
      if ((RealBits(values[j]) != RealBits(want) || errs[j] != err) && ++wrong <= 10)
        ADD_FAILURE() << "at x = " << xs[j] << ", y = " << ys[j] << ": " << values[j] << " not " << want;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_LT(rewritten, 112 * 334 / 50) << rewritten << " points rewritten";
}

// A parametric curve's way: the parameter t takes a value of its own at
// each point (EvalPreparedPointsAt), in long texts the rewriting cuts.
TEST(EvaluatorIdentity, LongTextsWithAPointsOwnParameter) {
  const char* const texts[] = {
      "sin(t)+cos(2*t)+ln(abs(t)+1)+arctg(t)+sin(t*t)+cos(t-1)+ln(abs(t)+25)+arctg(3*t)+abs(t-2)+abs(t)+sin(2*t)+"
      "cos(3*t)+ln(t*t+1)+arctg(t+1)+abs(sin(t))+cos(t)*sin(t+1)",
      "t*t-2*t+sin(t)*cos(t)-ln(t)+arcsin(t/9)+e(t/4)-tg(t)/3+sqr(t,2)+log(abs(t)+2,3)-abs(cos(t))*arctg(t*t)+P*t-E"};
  ResetBoth();
  std::vector<real> ts;
  for (int k = -300; k <= 300; ++k) ts.push_back(k * 0.0271);
  for (real v : {-0.0, 1e-17, -1e-17, 123456.789, 3e9}) ts.push_back(v);
  const std::vector<real> xs(ts.size(), 0.0), ys(ts.size(), 0.0);
  for (const char* text : texts) {
    const PreparedExpression p = PrepareExpression(text);
    std::vector<real> values(ts.size());
    std::vector<int> errs(ts.size());
    const int rewritten = EvalPreparedPointsAt(p, xs.data(), ys.data(), static_cast<int>(ts.size()), 10, ts.data(),
                                               values.data(), errs.data());
    EXPECT_LT(rewritten, static_cast<int>(ts.size()) / 50) << text;
    int wrong = 0;
    for (size_t k = 0; k < ts.size(); ++k) {
      SetParam(10, ts[k]);
      int err = -7;
      const real want = OldExpr::EvalExpression(0, 0, text, err);
      if ((RealBits(values[k]) != RealBits(want) || errs[k] != err) && ++wrong <= 10)
        ADD_FAILURE() << text << " at t = " << ts[k] << ": " << values[k] << " (err " << errs[k] << ") not " << want
                      << " (err " << err << ")";
    }
    EXPECT_EQ(wrong, 0);
  }
  ResetBoth();
}

// The texts the fuzz targets start from and the inputs they failed on.
TEST(EvaluatorIdentity, FuzzSeedsAndKeptCases) {
  namespace fs = std::filesystem;
  std::vector<std::string> texts;
  for (const char* folder : {"seeds/expr", "seeds/fastexpr", "regressions/expr", "regressions/fastexpr"}) {
    const fs::path dir = fs::path(FUZZ_FOLDER) / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream file(entry.path(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      texts.push_back(bytes.substr(0, bytes.find('\0')));  // the prepared form's target: text, then points
    }
  }
  ASSERT_GE(texts.size(), 20u);
  ResetBoth();
  Tally tally;
  const std::vector<real> points = Points();
  std::mt19937_64 rng(77);
  for (const std::string& t : texts) {
    for (size_t k = 0; k < points.size(); ++k) {
      if (k % 10 == 0) SetParam(1 + static_cast<int>(rng() % ParamCount), RandomReal(rng));
      Compare(tally, t, points[k], points[(k * 5 + 1) % points.size()]);
    }
  }
  ResetBoth();
  EXPECT_EQ(Finished(tally).Differences, 0) << "of " << tally.Cases << " cases, " << tally.Prepared << " by the steps";
  RecordProperty("prepared", static_cast<int>(tally.Prepared));
}

// The rewriting steps the engine's own tests reach directly.
TEST(EvaluatorIdentity, RewritingSteps) {
  std::mt19937_64 rng(5);
  long differences = 0;
  for (int n = 0; n < 20000; ++n) {
    ResetBoth();
    for (int i = 1; i <= ParamCount; ++i) SetParam(i, RandomReal(rng));
    const std::string t = n % 2 == 0 ? RandomAtoms(rng, 60) : RandomExpression(rng, 4);
    const real v = RandomReal(rng);
    WorkText s;
    OldExpr::WorkText o;
    AssignText(s, t);
    OldExpr::AssignText(o, t);
    // The steps run on the same two buffers one after another, so an early difference carries into
    // the later checks; the first message is the one to follow.
    SubstituteValue(s, 'x', v);
    OldExpr::SubstituteValue(o, 'x', v);
    SubstituteParameters(s);
    OldExpr::SubstituteParameters(o);
    if (TextToString(s) != OldExpr::TextToString(o) && ++differences <= 10)
      ADD_FAILURE() << "substitution in \"" << t << '"';
    // Positions count from 1, and the range includes the place just after the last character,
    // which also covers an empty text.
    const int at = 1 + static_cast<int>(rng() % static_cast<uint64_t>(s.Len + 1));
    const int a = NegateTerm(s, at, false);
    const int b = OldExpr::NegateTerm(o, at, false);
    if ((a != b || TextToString(s) != OldExpr::TextToString(o)) && ++differences <= 10)
      ADD_FAILURE() << "negation in \"" << t << '"';
    int e1 = 0, e2 = 0;
    // The first character is at index 1, hence the + 1. The text need not be a product by now: y
    // or stray signs may remain, and both engines must treat them alike.
    const real p = EvalProduct(s.Ch + 1, s.Len, e1);
    const real q = OldExpr::EvalProduct(o.Ch + 1, o.Len, e2);
    if ((RealBits(p) != RealBits(q) || e1 != e2) && ++differences <= 10) ADD_FAILURE() << "product of \"" << t << '"';
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
