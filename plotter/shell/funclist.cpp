// The function list: 20 numbered slots of expression texts, the current-slot
// marker and the commands that change them.
#include "plotter/shell/funclist.h"

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/plot/graph.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/styles.h"
#include "plotter/shell/viewcontrol.h"
#include "uikit/dialogs.h"
#include "uikit/panels.h"

std::string FunctionTexts[21];
int CurrentFunction = 0;
int FunctionCount = 0;

namespace {

constexpr int MaxFunctions = 20;

// The lowest slot 1..20 that is empty, or 0 when all are used.
int LowestFreeSlot() {
  for (int b = 1; b <= MaxFunctions; b++)
    if (FunctionTexts[b].empty()) return b;
  return 0;
}

bool AnySlotUsed() {
  for (int b = 1; b <= MaxFunctions; b++)
    if (!FunctionTexts[b].empty()) return true;
  return false;
}

}  // namespace

void ResetFunctionList() {
  for (auto& t : FunctionTexts) t.clear();
  FunctionTexts[0] = "---";
  CurrentFunction = 0;
  FunctionCount = 0;
}

void ShowInputError(int code) {
  if (code < 1 || code > 4) return;
  // Buttons 1 and 2 are the main screen's arrows, so OK becomes button 3.
  ShowMessage(Messages[Language][36 + code], 2);
}

void EditFunctionText(std::string& text) {
  int code = 0;
  do {
    int cx = GetMaxX() / 2;
    int cy = GetMaxY() / 2;
    InputBox(cx - 200, cy - 40, cx + 200, cy + 40, text, Messages[Language][41]);
    int stripCode = 0;
    text = StripBlanks(text, stripCode);
    code = CheckExpression(text);
    if (code != 0) ShowInputError(code);
  } while (code != 0);
}

int CurrentFunctionColour() { return FunctionColours[CurrentFunction % 13]; }

void ShowCurrentFunction() {
  PlotFunction(FunctionTexts[CurrentFunction], CurrentFunctionColour());
  ShowStatus();
  DrawMenuBar();
  DrawButtons();
}

void CreateFunction() {
  int b = LowestFreeSlot();
  if (b == 0) return;  // all 20 slots are used
  EditFunctionText(FunctionTexts[b]);
  if (!FunctionTexts[b].empty()) {
    FunctionCount++;
    CurrentFunction = b;
  }
  // Also when the text was left empty: the current function is drawn again.
  ShowCurrentFunction();
}

void EditFunction() {
  if (FunctionCount <= 0 || CurrentFunction < 1) return;  // slot 0 is the placeholder
  EditFunctionText(FunctionTexts[CurrentFunction]);
  if (FunctionTexts[CurrentFunction].empty()) DeleteFunction();
  ShowStatus();
}

void DeleteFunction() {
  if (FunctionCount <= 0 || CurrentFunction < 1) return;
  FunctionCount--;
  FunctionTexts[CurrentFunction].clear();
  if (FunctionCount == 0) {
    CurrentFunction = 0;
    ShowStatus();
  } else {
    StepFunction(-1);
  }
}

void CopyFunction() {
  if (FunctionCount <= 0 || CurrentFunction < 1) return;
  int b = LowestFreeSlot();
  if (b == 0) return;
  FunctionTexts[b] = FunctionTexts[CurrentFunction];
  FunctionCount++;
  CurrentFunction = b;
  ShowStatus();
}

void StepFunction(int delta) {
  // With every slot empty the search below would never end.
  if (!AnySlotUsed()) {
    CurrentFunction = 0;
    ShowStatus();
    return;
  }
  if (CurrentFunction < 0 || CurrentFunction > MaxFunctions) CurrentFunction = 0;
  delta = delta < 0 ? -1 : 1;
  do {
    CurrentFunction += delta;
    if (CurrentFunction <= 0) CurrentFunction = MaxFunctions;
    if (CurrentFunction > MaxFunctions) CurrentFunction = 1;
  } while (FunctionTexts[CurrentFunction].empty());
  ShowStatus();
}

void SelectAdjacent(int dir) {
  if (FunctionCount <= 1) return;
  if (dir == 1) StepFunction(-1);
  if (dir == 2) StepFunction(+1);
}
