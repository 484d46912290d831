// The vocabulary tables, blank removal and the entry check.
#include <gtest/gtest.h>

#include "expr/expr.h"

namespace {

TEST(Vocabulary, TablesHoldTheNamesInTheirOrder) {
  const char* one[16] = {"",    "arcsin", "arccos", "arctg", "arcctg", "sin", "cos",   "ctg",
                         "tg",  "ln",     "e",      "lg",    "abs",    "sng", "trunc", "frac"};
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(OneArgNames[i], one[i]) << i;
  EXPECT_EQ(TwoArgNames[1], "log");
  EXPECT_EQ(TwoArgNames[2], "sqr");
  EXPECT_EQ(AllowedChars, ".1234567890-+/*()xy,PE;");
  ResetExpressionEngine();
  EXPECT_EQ(std::string(ParamLetters + 1, 10), "abcdplkhit");
}

TEST(Vocabulary, ResetRestoresLettersAndClearsValues) {
  ParamValues[3] = 7;
  ParamLetters[3] = 'q';
  ResetExpressionEngine();
  EXPECT_EQ(ParamLetters[3], 'c');
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(ParamValues[i], 0) << i;
}

struct StripCase {
  const char* Text;
  int CodeBefore;
  const char* Stripped;
  int CodeAfter;
};

TEST(StripBlanks, RemovesBlanksAndReportsBalance) {
  const StripCase cases[] = {
      {"  x  +  1 ", 9, "x+1", 9},  // balanced: the code is left as it was
      {"", 9, "", 0},               // the empty text sets 0
      {"   ", 9, "", 9},            // only blanks: not empty, balanced
      {"sin( x", 0, "sin(x", 3},
      {"sin(x ))", 0, "sin(x))", 2},
      {") x (", 5, ")x(", 5},  // only the totals count
      {"((", 2, "((", 3},
  };
  for (const StripCase& c : cases) {
    int code = c.CodeBefore;
    EXPECT_EQ(StripBlanks(c.Text, code), c.Stripped) << c.Text;
    EXPECT_EQ(code, c.CodeAfter) << c.Text;
  }
}

TEST(StripBlanks, KeepsTheFirst255Characters) {
  int code = 0;
  std::string text(300, '1');
  EXPECT_EQ(StripBlanks(text, code), std::string(255, '1'));
}

struct CheckCase {
  const char* Text;
  int Code;
};

TEST(CheckExpression, CodesForTheLanguage) {
  const CheckCase cases[] = {
      {"", 0},
      {"sin", 0},
      {"abs", 0},
      {"kt", 0},  // parameter letters alone
      {"x*x+y*y-1", 0},
      {"sin(x)*cos(y)", 0},
      {"log(8,2)+sqr(x,2)", 0},
      {"arcsin(x)+arcctg(x)+frac(x)+trunc(x)+sng(x)+lg(x)+ln(x)", 0},
      {"a*x+b-c/d+p*l-k*h+i*t", 0},
      {"P*E+e(1)", 0},
      {".5+2.", 0},
      {"sin(x", 3},
      {"((x)", 3},
      {"sin(x))", 2},
      {")x(", 0},
      {"sin(x))+q", 4},  // a wrong character replaces the balance code
      {"X+1", 4},
      {"Y", 4},
      {"2^x", 4},
      {"z", 4},
      {"sec(x)", 4},  // "e" and "c" go, "s" stays
      {"ssinin", 0},  // deleting "sin" leaves "sin"
      {"exp(x)", 0},  // "e" and "p" go
      {"2,5", 0},
      {"1;2", 0},
      {"x y", 0},  // blanks are removed by the check
      {"x\ty", 4},
      {"1e5", 0},  // "e" is a name
      {"1E5", 0},
      {"2#", 4},
      {"g", 4},
      {"o", 4},
      {"arc(x)", 4},  // "r" remains of "arc"
  };
  for (const CheckCase& c : cases) EXPECT_EQ(CheckExpression(c.Text), c.Code) << '"' << c.Text << '"';
}

TEST(CheckExpression, ControlAndHighBytesAreWrongCharacters) {
  EXPECT_EQ(CheckExpression(std::string("x\0y", 3)), 4);
  EXPECT_EQ(CheckExpression("x\xff"), 4);
  EXPECT_EQ(CheckExpression("\x80(x"), 4);
}

TEST(CheckExpression, OnlyTheFirst255CharactersCount) {
  // A text cut at 255 characters loses what follows: here a wrong character.
  std::string text = std::string(255, '1') + "q";
  EXPECT_EQ(CheckExpression(text), 0);
  EXPECT_EQ(CheckExpression(std::string(254, '1') + "q"), 4);
}

}  // namespace
