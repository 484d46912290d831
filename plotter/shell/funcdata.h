// The function list's data: up to 20 expression texts, one of them current.
// The commands that change it are in funclist.h.
#pragma once

#include <string>

constexpr int MaxFunctions = 20;

struct FunctionListRecord {
  std::string FunctionTexts[MaxFunctions + 1] = {"---"};  // slot 0 holds "---"; empty = free slot
  int CurrentFunction = 0;                                // 0 exactly when the list is empty
  int FunctionCount = 0;
};
extern FunctionListRecord FunctionList;
inline std::string (&FunctionTexts)[MaxFunctions + 1] = FunctionList.FunctionTexts;
inline int& CurrentFunction = FunctionList.CurrentFunction;
inline int& FunctionCount = FunctionList.FunctionCount;

// FunctionList = FunctionListRecord{}: all slots empty, slot 0 "---".
void ResetFunctionList();
// FunctionColours[CurrentFunction mod 13].
int CurrentFunctionColour();
// The current function's text.
const std::string& CurrentText();
// True when a text is a function y = f(x): it holds neither ";" nor "y".
bool IsPlainText(const std::string& text);
