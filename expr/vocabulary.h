// The functions of the expression language: one table that the entry
// check, the evaluator and the elementary functions all read.
#pragma once

#include "expr/expr.h"

// One function of the language. Exactly one of One and Two is set, by the
// argument count; each sets err := 1 outside its domain (the result is
// then 0). A one-argument implementation may return a value that is not a
// number or is infinite; ApplyOneArg makes it sound.
struct FunctionEntry {
  const char* Name;
  int Len;   // of Name
  int Args;  // 1 or 2
  real (*One)(real v, int& err);
  real (*Two)(real a, real b, int& err);
};

// The elementary implementations of the one-argument functions (the
// two-argument ones are LogBase and PowerOf).
real ArcsinOf(real v, int& err);
real ArccosOf(real v, int& err);
real ArctgOf(real v, int& err);
real ArcctgOf(real v, int& err);
real SinOf(real v, int& err);
real CosOf(real v, int& err);
real CtgOf(real v, int& err);
real TgOf(real v, int& err);
real LnOf(real v, int& err);
real ExpOf(real v, int& err);
real LgOf(real v, int& err);
real AbsOf(real v, int& err);
real SngOf(real v, int& err);
real TruncOf(real v, int& err);
real FracOf(real v, int& err);

constexpr int FunctionNameCount = OneArgCount + TwoArgCount;

// The constants "P" and "E" stand for.
constexpr real PiValue = 3.14159265358979323846;
constexpr real EValue = 2.71828182845904523536;  // Exp(1)

constexpr int NameLength(const char* name) {
  int n = 0;
  while (name[n] != '\0') ++n;
  return n;
}
constexpr FunctionEntry OneArgEntry(const char* name, real (*apply)(real, int&)) {
  return {name, NameLength(name), 1, apply, nullptr};
}
constexpr FunctionEntry TwoArgEntry(const char* name, real (*apply)(real, real, int&)) {
  return {name, NameLength(name), 2, nullptr, apply};
}

// Indexed from 1: the one-argument functions 1..15 (the index is their kind
// number in OneArgNames), then the two-argument ones 16 and 17 (kind numbers
// 1 and 2 in TwoArgNames). The order is significant: names are looked for
// in table order, so "arcsin" goes before "sin" and "ctg" before "tg".
inline constexpr FunctionEntry FunctionTable[FunctionNameCount + 1] = {
    {"", 0, 0, nullptr, nullptr},
    OneArgEntry("arcsin", ArcsinOf),
    OneArgEntry("arccos", ArccosOf),
    OneArgEntry("arctg", ArctgOf),
    OneArgEntry("arcctg", ArcctgOf),
    OneArgEntry("sin", SinOf),
    OneArgEntry("cos", CosOf),
    OneArgEntry("ctg", CtgOf),
    OneArgEntry("tg", TgOf),
    OneArgEntry("ln", LnOf),
    OneArgEntry("e", ExpOf),
    OneArgEntry("lg", LgOf),
    OneArgEntry("abs", AbsOf),
    OneArgEntry("sng", SngOf),
    OneArgEntry("trunc", TruncOf),
    OneArgEntry("frac", FracOf),
    TwoArgEntry("log", LogBase),
    TwoArgEntry("sqr", PowerOf),
};

// The table entry of one-argument kind i and of two-argument kind i.
constexpr const FunctionEntry& OneArgFunction(int i) { return FunctionTable[i]; }
constexpr const FunctionEntry& TwoArgFunction(int i) { return FunctionTable[OneArgCount + i]; }

// The one-argument functions come first, then the two-argument ones.
static_assert([] {
  for (int i = 1; i <= FunctionNameCount; ++i)
    if (FunctionTable[i].Len == 0 || FunctionTable[i].Args != (i <= OneArgCount ? 1 : 2)) return false;
  return true;
}());
