// Feeds arbitrary bytes, as they are and spelled as words of the language, to
// the entry check, the number parser and the evaluator, and stops at the
// first result that is not sound: a value that is not finite, beyond the
// limit, a non-zero value with err = 1, or a text of a number that is not a
// plain fixed-point number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "expr/expr.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

void CheckNumberText(const std::string& t) {
  Require(!t.empty() && t.size() <= 255);
  for (char c : t) Require((c >= '0' && c <= '9') || c == '.' || c == '-');
}

void CheckValue(real v, int err) {
  Require(err == 0 || err == 1);
  Require(std::isfinite(v));
  Require(std::fabs(v) <= ValueLimit);
  if (err == 1) Require(v == 0);
  CheckNumberText(RealToStr(v));
}

// The words of the language, so that random bytes also spell texts made of
// its names, letters and numbers.
const char* const Tokens[] = {
    "arcsin", "arccos", "arctg", "arcctg", "sin", "cos", "ctg", "tg", "ln", "e", "lg", "abs",
    "sng",    "trunc",  "frac",  "log",    "sqr", "(",   ")",   "(",  ")",  ",", ";", "+",
    "-",      "*",      "/",     ".",      "x",   "y",   "P",   "E",  "a",  "b", "c", "d",
    "p",      "l",      "k",     "h",      "i",   "t",   "0",   "1",  "2",  "5", "9", "10",
    "0.5",    "1000",   "700",   " ",      "q",   "99999999999",   "0.000000000000001", "X"};

void CheckText(const std::string& text);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckText(std::string(reinterpret_cast<const char*>(data), size));
  std::string spelled;
  for (size_t i = 0; i < size && spelled.size() < 300; ++i)
    spelled += Tokens[data[i] % (sizeof Tokens / sizeof Tokens[0])];
  CheckText(spelled);
  return 0;
}

namespace {

void CheckText(const std::string& text) {
  const size_t size = text.size();
  ResetExpressionEngine();
  ParamValues[1] = -3;     // a
  ParamValues[2] = 0.5;    // b
  ParamValues[7] = 1e-16;  // k
  ParamValues[10] = 1999999999;  // t

  const int check = CheckExpression(text);
  Require(check == 0 || check == 2 || check == 3 || check == 4);
  int code = 0;
  const std::string stripped = StripBlanks(text, code);
  Require(stripped.size() <= 255 && stripped.find(' ') == std::string::npos);
  Require(code == 0 || code == 2 || code == 3);

  const real parsed = StrToReal(text);
  Require(std::isfinite(parsed));

  static const real points[][2] = {{0, 0}, {-1.5, 2.25}, {1e-16, -3}, {1999999999, -1999999999}};
  for (const auto& p : points) {
    int err = -1;
    real v = EvalExpression(p[0], p[1], text, err);
    CheckValue(v, err);
    // The evaluator removes blanks first, so the stored blank-free text
    // gives the very same result.
    int err2 = -1;
    real w = EvalExpression(p[0], p[1], stripped, err2);
    Require(err2 == err && (w == v || (std::isnan(w) && std::isnan(v))));
  }
  // A point that is not a number has no value, whatever the text.
  for (real bad : {std::numeric_limits<real>::infinity(), std::numeric_limits<real>::quiet_NaN()}) {
    int err = -1;
    Require(EvalExpression(bad, 0, text, err) == 0 && err == 1);
    Require(EvalExpression(0, -bad, text, err) == 0 && err == 1);
  }
  if (size <= 64) {
    for (int rule = 1; rule <= 3; ++rule) Require(std::isfinite(Integrate(text, -1, 2, 2, rule)));
  }
}

}  // namespace
