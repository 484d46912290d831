// The vocabulary tables, the removal of blanks and the entry check.
#include <cstring>

#include "expr/expr.h"
#include "expr/vocabulary.h"
#include "expr/worktext.h"

const std::string OneArgNames[16] = {"",    "arcsin", "arccos", "arctg", "arcctg", "sin",
                                     "cos", "ctg",    "tg",     "ln",    "e",      "lg",
                                     "abs", "sng",    "trunc",  "frac"};
const std::string TwoArgNames[3] = {"", "log", "sqr"};
char ParamLetters[11] = {'\0', 'a', 'b', 'c', 'd', 'p', 'l', 'k', 'h', 'i', 't'};
real ParamValues[11] = {};
const std::string AllowedChars = ".1234567890-+/*()xy,PE;";

void ResetExpressionEngine() {
  for (int i = 0; i <= ParamCount; ++i) {
    ParamLetters[i] = StartParamLetters[i];
    ParamValues[i] = 0;
  }
}

// Removes the blanks of s in place and returns the balance of parentheses.
static int StripInPlace(WorkText& s) {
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

static void SetBalanceCode(int depth, int& code) {
  if (depth > 0) code = ExprMissingClose;
  if (depth < 0) code = ExprMissingOpen;
}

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

// Deletes every occurrence of the name, leftmost first; a deletion may join
// the characters around it into a new occurrence, which goes as well.
static void DeleteName(WorkText& s, const char* name, int n) {
  int p;
  while ((p = FindText(s, name, n, 1)) != 0) DeleteChars(s, p, n);
}

int CheckExpression(const std::string& text) {
  WorkText s;
  AssignText(s, text);
  if (s.Len == 0) return ExprOk;
  for (int i = 1; i <= OneArgCount; ++i) DeleteName(s, OneArgTable[i].Text, OneArgTable[i].Len);
  for (int i = 1; i <= TwoArgCount; ++i) DeleteName(s, TwoArgTable[i].Text, TwoArgTable[i].Len);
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
