// The function list: up to 20 expression texts, one of them current.
#pragma once

#include <string>

extern std::string FunctionTexts[21];  // slot 0 holds "---"; empty = free slot
extern int CurrentFunction;            // 0 exactly when the list is empty
extern int FunctionCount;

void ResetFunctionList();  // all slots empty, slot 0 "---"
void CreateFunction();
void EditFunction();
void DeleteFunction();
void CopyFunction();
void StepFunction(int delta);  // -1 or +1
void SelectAdjacent(int dir);  // 1 previous, 2 next; needs two functions
void EditFunctionText(std::string& text);
void ShowInputError(int code);
// FunctionColours[CurrentFunction mod 13].
int CurrentFunctionColour();
// Plots the current text in its colour, then repaints the status line, the
// menu bar and the buttons, which the plot may have covered.
void ShowCurrentFunction();
