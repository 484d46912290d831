#include "plotter/shell/funclist.h"

std::string FunctionTexts[21];
int CurrentFunction = 0;
int FunctionCount = 0;

void ResetFunctionList() {
  for (auto& t : FunctionTexts) t.clear();
  FunctionTexts[0] = "---";
  CurrentFunction = 0;
  FunctionCount = 0;
}
void CreateFunction() {}
void EditFunction() {}
void DeleteFunction() {}
void CopyFunction() {}
void StepFunction(int) {}
void SelectAdjacent(int) {}
void EditFunctionText(std::string&) {}
void ShowInputError(int) {}
