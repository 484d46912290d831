// The command table: each (menu, item) pair with its precondition and
// action. A pair that is not in the table, or whose precondition fails,
// does nothing and shows nothing.
#include "plotter/shell/dispatch.h"

#include "expr/expr.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/mainloop.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/styles.h"
#include "plotter/shell/surface.h"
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

// The integral (menu 3), research, tangent, asymptote and derivative
// commands (menu 4) and the parameter items (menu 5) are not connected
// yet: their rows accept the choice and do nothing.
void NotConnected(int) {}

// The 3D view of the current text in its colour; the main screen is
// redrawn when it returns.
void Surface3D(int) {
  Show3D(FunctionTexts[CurrentFunction], CurrentFunctionColour());
  Redraw();
}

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
    {1, 5, 5, HasFunction, Surface3D},
    {1, 6, 6, Always, [](int) { ExitProgram(); }},
    {2, 1, 1, HasFunction, [](int) { ShowCurrentFunction(); }},
    {2, 2, 2, Always, [](int) { Redraw(); }},
    {2, 3, 3, Always, [](int) { ZoomCommand(); }},
    {2, 4, 4, Always, [](int) { MoveToCommand(); }},
    {3, 1, 3, HasPlainFunction, NotConnected},  // integral by rule = item, then its result panel
    {4, 1, 5, HasPlainFunction, NotConnected},  // research, tangent, asymptotes, f'(x), F(x)
    {5, 1, 10, HasFunction, NotConnected},      // change parameter = item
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
