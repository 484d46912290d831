// Compares the prepared form of a text with the rewriting evaluator, bit for
// bit and error code for error code, point by point and through the row
// form, and stops at the first difference. The
// fuzzer's bytes give the texts (as they are, spelled as words of the
// language, and built as well-formed expressions), the points and the
// parameters, which change between the calls on one prepared form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "expr/expr.h"
#include "expr/prepared.h"
#include "platform/realmath.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

// Reads the fuzzer's bytes one at a time; past the end every byte is 0.
struct Bytes {
  const uint8_t* Data;
  size_t Size;
  size_t At = 0;
  unsigned Next() { return At < Size ? Data[At++] : 0u; }
  bool Left() const { return At < Size; }
};

const char* const Tokens[] = {
    "arcsin", "arccos", "arctg", "arcctg", "sin", "cos", "ctg", "tg", "ln", "e",  "lg",  "abs", "sng",
    "trunc",  "frac",   "log",   "sqr",    "(",   ")",   "(",   ")",  ",",  ";",  "+",   "-",   "*",
    "/",      ".",      "x",     "y",      "P",   "E",   "a",   "b",  "c",  "d",  "p",   "l",   "k",
    "h",      "i",      "t",     "0",      "1",   "2",   "5",   "9",  "10", "0.5", "1000", "700", " ",
    "q",      "99999999999", "0.000000000000001", "X", "x", "x", "y", "*x", "+1", "-x"};

// A well-formed expression, its shape chosen by the bytes.
void Build(Bytes& b, std::string& t, int depth) {
  static const char* const leaves[] = {"x", "y", "a", "b", "c", "k", "t", "P", "E", "1", "2", "0",
                                       "0.5", "3.25", "10", "1000", "0.001", "7", "x", "x", "123456789.123",
                                       "0.000000000000001", "99999999999"};
  static const char* const ones[] = {"arcsin", "arccos", "arctg", "arcctg", "sin", "cos", "ctg", "tg",
                                     "ln",     "e",      "lg",    "abs",    "sng", "trunc", "frac"};
  static const char* const ops[] = {"+", "-", "*", "/"};
  const unsigned c = b.Next();
  if (depth <= 0 || c % 5 == 0 || !b.Left()) {
    if ((c & 0x40) != 0) t += '-';
    t += leaves[(c >> 3) % std::size(leaves)];
    return;
  }
  switch (c % 5) {
    case 1:
      t += ones[(c >> 3) % std::size(ones)];
      t += '(';
      Build(b, t, depth - 1);
      t += ')';
      return;
    case 2:
      t += (c & 8) != 0 ? "log(" : "sqr(";
      Build(b, t, depth - 1);
      t += ',';
      Build(b, t, depth - 1);
      t += ')';
      return;
    case 3:
      t += '(';
      Build(b, t, depth - 1);
      t += ')';
      return;
    default:
      Build(b, t, depth - 1);
      t += ops[(c >> 3) % std::size(ops)];
      Build(b, t, depth - 1);
      return;
  }
}

// A real from eight bytes: of every magnitude, special values included.
real ReadReal(Bytes& b) {
  uint64_t w = 0;
  for (int i = 0; i < 8; ++i) w = (w << 8) | b.Next();
  static const real special[] = {0.0,   -0.0,  1e-16, -1e-16, 5e-16, 1999999999, -1999999999, 1e300,
                                 -12.345678901234567, 5789.065, 8,     7.9999999999999991, 0.5, -3};
  switch (w & 7) {
    case 0: return RealFromBits(w);
    case 1: return std::ldexp(static_cast<real>(w >> 11), static_cast<int>((w >> 3) % 140) - 120);
    case 2: return -std::ldexp(static_cast<real>(w >> 11), static_cast<int>((w >> 3) % 140) - 120);
    case 3: return static_cast<real>(static_cast<int64_t>((w >> 3) % 40001) - 20000) * 0.03;
    case 4: return special[(w >> 3) % std::size(special)];
    default: return static_cast<real>(static_cast<int64_t>((w >> 3) % 4001) - 2000) / 1000.0;
  }
}

// The points compared since the parameters last changed, with the
// rewriting evaluator's results, for the row form.
struct Row {
  real X[16], Y[16], Value[16];
  int Err[16];
  int N = 0;
};

// The row's points through the row form, side by side in one row.
void CompareRow(const PreparedExpression& p, Row& row) {
  real values[16];
  int errs[16];
  EvalPreparedPoints(p, row.X, row.Y, row.N, values, errs);
  for (int k = 0; k < row.N; ++k) Require(RealBits(values[k]) == RealBits(row.Value[k]) && errs[k] == row.Err[k]);
  row.N = 0;
}

void Compare(const PreparedExpression& p, real x, real y, Row& row) {
  int errRewriting = -1;
  int errPrepared = -1;
  const real v = EvalExpression(x, y, p.Text, errRewriting);
  const real w = EvalPrepared(p, x, y, errPrepared);
  Require(RealBits(v) == RealBits(w) && errRewriting == errPrepared);
  if (row.N == 16) CompareRow(p, row);
  row.X[row.N] = x;
  row.Y[row.N] = y;
  row.Value[row.N] = v;
  row.Err[row.N] = errRewriting;
  ++row.N;
}

void CheckText(const std::string& text, Bytes& b) {
  const PreparedExpression p = PrepareExpression(text);
  static const real points[][2] = {{0, 0}, {-1.5, 2.25}, {1e-16, -3}, {0.09, -4.927314814814815}};
  Row row;
  for (const auto& q : points) Compare(p, q[0], q[1], row);
  for (int k = 0; k < 6 && b.Left(); ++k) {
    if ((b.Next() & 3) == 0) {
      // The row form reads the parameters once per row.
      CompareRow(p, row);
      ParamValues[1 + b.Next() % ParamCount] = ReadReal(b);
    }
    const real x = ReadReal(b);
    const real y = ReadReal(b);
    Compare(p, x, y, row);
  }
  CompareRow(p, row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetExpressionEngine();
  ParamValues[1] = -3;           // a
  ParamValues[2] = 0.5;          // b
  ParamValues[7] = 1e-16;        // k
  ParamValues[10] = 1999999999;  // t
  // The text as it is up to the first zero byte, the rest for points.
  const auto* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t textSize = zero != nullptr ? static_cast<size_t>(zero - data) : size;
  Bytes rest{data, size, textSize};
  CheckText(std::string(reinterpret_cast<const char*>(data), textSize), rest);

  std::string spelled;
  for (size_t i = 0; i < textSize && spelled.size() < 300; ++i) spelled += Tokens[data[i] % std::size(Tokens)];
  Bytes again{data, size, textSize};
  CheckText(spelled, again);

  Bytes shape{data, size};
  std::string built;
  Build(shape, built, 6);
  Bytes points{data, size, shape.At};
  CheckText(built, points);
  return 0;
}
