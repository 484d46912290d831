// The vocabulary of the expression language as plain character data, for
// the engine's inner loops (the same names as OneArgNames and TwoArgNames).
#pragma once

struct NameEntry {
  const char* Text;
  int Len;
};

// Indexed from 1, like the kind numbers of the functions.
inline constexpr NameEntry OneArgTable[16] = {
    {"", 0},     {"arcsin", 6}, {"arccos", 6}, {"arctg", 5}, {"arcctg", 6}, {"sin", 3},
    {"cos", 3},  {"ctg", 3},    {"tg", 2},     {"ln", 2},    {"e", 1},      {"lg", 2},
    {"abs", 3},  {"sng", 3},    {"trunc", 5},  {"frac", 4}};
inline constexpr NameEntry TwoArgTable[3] = {{"", 0}, {"log", 3}, {"sqr", 3}};

constexpr int OneArgCount = 15;
constexpr int TwoArgCount = 2;
constexpr int ParamCount = 10;
inline constexpr char StartParamLetters[ParamCount + 1] = {'\0', 'a', 'b', 'c', 'd', 'p',
                                                           'l',  'k', 'h', 'i', 't'};
