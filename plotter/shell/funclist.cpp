// The function list: 20 numbered slots of expression texts, the current-slot
// marker and the commands that change them.
#include "plotter/shell/funclist.h"

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/shell/frame.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/plotcommand.h"
#include "uikit/dialogs.h"
#include "uikit/panels.h"

namespace {

// Buttons 1 and 2 are the main screen's arrows.
constexpr int ArrowButtonCount = 2;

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

// The message of an expression error code; OK becomes button 3.
void ShowInputError(int code) {
  const int slot = ErrorMessageSlot(code);
  if (slot == 0) return;
  ShowMessage(Message(slot), ArrowButtonCount);
}

// The input dialog for an expression; returns only with a text that
// passes the check (the empty text does). The text is edited in a copy
// that takes its place once it passes, so that the list never holds half
// an edit (the session kept at rest reads it while the dialog waits).
void EditFunctionText(std::string& text) {
  std::string edited = text;
  int code = 0;
  do {
    int cx = GetMaxX() / 2;
    int cy = GetMaxY() / 2;
    InputBox(cx - 200, cy - 40, cx + 200, cy + 40, edited, Message(MsgFunctionPrompt));
    int stripCode = 0;
    edited = StripBlanks(edited, stripCode);
    code = CheckExpression(edited);
    if (code != 0) ShowInputError(code);
  } while (code != 0);
  text = edited;
}

}  // namespace

void ShowCurrentFunction() {
  PlotFunction(CurrentText(), CurrentFunctionColour());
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
  // Kept: also when the text was left empty the current function is drawn
  // again; with an empty list that is the placeholder "---".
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
  if (dir == PreviousButton) StepFunction(-1);
  if (dir == NextButton) StepFunction(+1);
}
