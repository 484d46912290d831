// The command table: each (menu, item) pair with its precondition and
// action. A pair that is not in the table, or whose precondition fails,
// does nothing and shows nothing.
#include "plotter/shell/dispatch.h"

#include "expr/expr.h"
#include "plotter/plot/asymptotes.h"
#include "plotter/shell/calculus.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/mainloop.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/parameters.h"
#include "plotter/shell/styles.h"
#include "plotter/shell/viewcontrol.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

bool IsPlainText(const std::string& text) {
  return text.find(';') == std::string::npos && text.find('y') == std::string::npos;
}

void ShowIntegralResult(real v) {
  SetMouseVisible(false);
  DrawPanel(5, 20, 50, 40, PanelInk, PanelFill, Messages[Language][29] + RealToStr(v));
  SetMouseVisible(true);
}

namespace {

enum Precondition {
  Always,
  RoomInList,       // FunctionCount < 20
  HasFunction,      // FunctionCount > 0
  CanCopy,          // 0 < FunctionCount < 20
  HasPlainFunction  // FunctionCount > 0 and the current text is plain
};

bool Holds(Precondition p) {
  switch (p) {
    case Always: return true;
    case RoomInList: return FunctionCount < 20;
    case HasFunction: return FunctionCount > 0;
    case CanCopy: return FunctionCount > 0 && FunctionCount < 20;
    case HasPlainFunction: return FunctionCount > 0 && IsPlainText(FunctionTexts[CurrentFunction]);
  }
  return false;
}

void ChangeLanguage(int) {
  Language = Language + 1;
  if (Language > 3) Language = 1;
  BuildMenus(Language);
  Redraw();
}

void ChangeStyle(int) {
  SetStyle(CurrentStyle + 1);
  Redraw();
}

// The 3D view is not connected yet: its row accepts the choice and does
// nothing.
void NotConnected(int) {}

const std::string& CurrentText() { return FunctionTexts[CurrentFunction]; }

struct CommandRow {
  int menu;
  int firstItem;
  int lastItem;
  Precondition precondition;
  void (*action)(int item);
};

const CommandRow CommandTable[] = {
    {1, 1, 1, RoomInList, [](int) { CreateFunction(); }},
    {1, 2, 2, HasFunction, [](int) { EditFunction(); }},
    {1, 3, 3, HasFunction, [](int) { DeleteFunction(); }},
    {1, 4, 4, CanCopy, [](int) { CopyFunction(); }},
    {1, 5, 5, HasFunction, NotConnected},  // the 3D view, then Redraw
    {1, 6, 6, Always, [](int) { ExitProgram(); }},
    {2, 1, 1, HasFunction, [](int) { ShowCurrentFunction(); }},
    {2, 2, 2, Always, [](int) { Redraw(); }},
    {2, 3, 3, Always, [](int) { ZoomCommand(); }},
    {2, 4, 4, Always, [](int) { MoveToCommand(); }},
    {3, 1, 3, HasPlainFunction, [](int item) { ShowIntegralResult(IntegralCommand(item, CurrentText())); }},
    {4, 1, 1, HasPlainFunction, [](int) { ResearchCommand(CurrentText()); }},
    {4, 2, 2, HasPlainFunction, [](int) { TangentCommand(CurrentText()); }},
    {4, 3, 3, HasPlainFunction, [](int) { AsymptotesCommand(CurrentText()); }},
    {4, 4, 4, HasPlainFunction, [](int) { DerivativePlot(CurrentText()); }},
    {4, 5, 5, HasPlainFunction, [](int) { AntiderivativePlot(CurrentText()); }},
    {5, 1, 10, HasFunction, ChangeParameter},
    {6, 1, 1, Always, ChangeLanguage},
    {6, 2, 2, Always, ChangeStyle},
};

}  // namespace

void Dispatch(int menu, int item) {
  for (const CommandRow& row : CommandTable) {
    if (row.menu != menu || item < row.firstItem || item > row.lastItem) continue;
    if (Holds(row.precondition)) row.action(item);
    return;
  }
}
