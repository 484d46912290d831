// The vocabulary tables as texts, the parameters, the removal of blanks
// and the entry check.
#include <cstring>

#include "expr/expr.h"
#include "expr/vocabulary.h"
#include "expr/worktext.h"

// The names as texts, in the order of the function table.
const std::array<std::string, OneArgCount + 1> OneArgNames = [] {
  std::array<std::string, OneArgCount + 1> names;
  for (int i = 1; i <= OneArgCount; ++i) names[i] = OneArgFunction(i).Name;
  return names;
}();
const std::array<std::string, TwoArgCount + 1> TwoArgNames = [] {
  std::array<std::string, TwoArgCount + 1> names;
  for (int i = 1; i <= TwoArgCount; ++i) names[i] = TwoArgFunction(i).Name;
  return names;
}();
const std::string AllowedChars = ".1234567890-+/*()xy,PE;";

ParamState Params;

void ResetExpressionEngine() { Params = ParamState{}; }

namespace {

// Removes the blanks of s in place and returns the balance of parentheses.
int StripInPlace(WorkText& s) {
  int depth = 0;
  int n = 0;
  for (int k = 1; k <= s.Len; ++k) {
    char c = s.Ch[k];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c != ' ') s.Ch[++n] = c;
  }
  s.Len = n;
  return depth;
}

void SetBalanceCode(int depth, int& code) {
  if (depth > 0) code = ExprMissingClose;
  if (depth < 0) code = ExprMissingOpen;
}

}  // namespace

std::string StripBlanks(const std::string& text, int& code) {
  WorkText s;
  AssignText(s, text);
  if (s.Len == 0) {
    code = ExprOk;
    return std::string();
  }
  SetBalanceCode(StripInPlace(s), code);
  return TextToString(s);
}

namespace {

// Deletes every occurrence of the name, leftmost first; a deletion may join
// the characters around it into a new occurrence, which goes as well.
void DeleteName(WorkText& s, const char* name, int n) {
  int p;
  while ((p = FindText(s, name, n, 1)) != 0) DeleteChars(s, p, n);
}

}  // namespace

int CheckExpression(const std::string& text) {
  WorkText s;
  AssignText(s, text);
  if (s.Len == 0) return ExprOk;
  // The one-argument names, then the two-argument ones, in table order.
  for (int i = 1; i <= FunctionNameCount; ++i) DeleteName(s, FunctionTable[i].Name, FunctionTable[i].Len);
  for (int i = 1; i <= ParamCount; ++i) DeleteName(s, &ParamLetters[i], 1);
  int code = ExprOk;
  SetBalanceCode(StripInPlace(s), code);
  for (int k = 1; k <= s.Len; ++k) {
    if (s.Ch[k] == '\0' || std::memchr(AllowedChars.data(), s.Ch[k], AllowedChars.size()) == nullptr) {
      code = ExprWrongChar;
      break;
    }
  }
  return code;
}
