// The function list's data and the small questions asked of it.
#include "plotter/shell/funcdata.h"

#include "plotter/plot/colours.h"

FunctionListRecord FunctionList;

void ResetFunctionList() { FunctionList = FunctionListRecord{}; }

int CurrentFunctionColour() { return FunctionColours[CurrentFunction % FunctionColourCount]; }

const std::string& CurrentText() { return FunctionTexts[CurrentFunction]; }

bool IsPlainText(const std::string& text) {
  return text.find(';') == std::string::npos && text.find('y') == std::string::npos;
}
