// The command table: each (menu, item) pair with its precondition and
// action. A pair that is not in the table, or whose precondition fails,
// does nothing and shows nothing.
#include "plotter/shell/dispatch.h"

#include <algorithm>
#include <string>

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/shell/calculus.h"
#include "plotter/shell/frame.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/loopstate.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/parameters.h"
#include "plotter/shell/styles.h"
#include "plotter/shell/surface.h"
#include "plotter/shell/viewcontrol.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

void ShowIntegralResult(real v) {
  const std::string text = Message(MsgIntegralIs) + RealToStr(v);
  // The panel grows to fit its text; it also reaches as far as an earlier,
  // wider result panel still on the screen, so that no tail of the earlier
  // number stays beside the new one.
  int right = std::max(50, ResultPanelRight);
  if (right - 5 < TextWidth(text) + 6) right = 5 + 6 + TextWidth(text);
  SetMouseVisible(false);
  DrawPanel(5, 20, right, 40, PanelInk, PanelFill, text);
  SetMouseVisible(true);
  ResultPanelRight = right;
}

namespace {

enum Precondition {
  Always,
  RoomInList,       // FunctionCount < MaxFunctions
  HasFunction,      // FunctionCount > 0
  CanCopy,          // 0 < FunctionCount < MaxFunctions
  HasPlainFunction  // FunctionCount > 0 and the current text is plain
};

bool Holds(Precondition p) {
  switch (p) {
    case Always: return true;
    case RoomInList: return FunctionCount < MaxFunctions;
    case HasFunction: return FunctionCount > 0;
    case CanCopy: return FunctionCount > 0 && FunctionCount < MaxFunctions;
    case HasPlainFunction: return FunctionCount > 0 && IsPlainText(CurrentText());
  }
  return false;
}

void ChangeLanguage(int) {
  Language = Language + 1;
  if (Language > LanguageCount) Language = 1;
  BuildMenus(Language);
  Redraw();
}

void ChangeStyle(int) {
  SetStyle(CurrentStyle + 1);
  Redraw();
}

// The 3D view of the current text in its colour; the main screen is
// redrawn when it returns.
void Surface3D(int) {
  Show3D(CurrentText(), CurrentFunctionColour());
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
    {MenuFunction, ItemCreate, ItemCreate, RoomInList, [](int) { CreateFunction(); }},
    {MenuFunction, ItemEdit, ItemEdit, HasFunction, [](int) { EditFunction(); }},
    {MenuFunction, ItemDelete, ItemDelete, HasFunction, [](int) { DeleteFunction(); }},
    {MenuFunction, ItemCopy, ItemCopy, CanCopy, [](int) { CopyFunction(); }},
    {MenuFunction, Item3D, Item3D, HasFunction, Surface3D},
    {MenuFunction, ItemExit, ItemExit, Always, [](int) { ExitProgram(); }},
    {MenuView, ItemShowFunction, ItemShowFunction, HasFunction, [](int) { ShowCurrentFunction(); }},
    {MenuView, ItemRefresh, ItemRefresh, Always, [](int) { Redraw(); }},
    {MenuView, ItemZoom, ItemZoom, Always, [](int) { ZoomCommand(); }},
    {MenuView, ItemMoveTo, ItemMoveTo, Always, [](int) { MoveToCommand(); }},
    // The item number is the rule; the result panel follows.
    {MenuIntegral, ItemRectangles, ItemSimpson, HasPlainFunction,
     [](int item) { ShowIntegralResult(IntegralCommand(item, CurrentText())); }},
    {MenuResearch, ItemResearch, ItemResearch, HasPlainFunction, [](int) { ResearchCommand(CurrentText()); }},
    {MenuResearch, ItemTangent, ItemTangent, HasPlainFunction, [](int) { TangentCommand(CurrentText()); }},
    {MenuResearch, ItemAsymptotes, ItemAsymptotes, HasPlainFunction, [](int) { AsymptotesCommand(CurrentText()); }},
    {MenuResearch, ItemDerivative, ItemDerivative, HasPlainFunction, [](int) { DerivativePlot(CurrentText()); }},
    {MenuResearch, ItemAntiderivative, ItemAntiderivative, HasPlainFunction,
     [](int) { AntiderivativePlot(CurrentText()); }},
    // The item number is the parameter's index.
    {MenuParameters, ItemFirstParameter, ItemLastParameter, HasFunction, ChangeParameter},
    {MenuStyles, ItemChangeLanguage, ItemChangeLanguage, Always, ChangeLanguage},
    {MenuStyles, ItemChangeStyle, ItemChangeStyle, Always, ChangeStyle},
};

}  // namespace

void Dispatch(int menu, int item) {
  for (const CommandRow& row : CommandTable) {
    if (row.menu != menu || item < row.firstItem || item > row.lastItem) continue;
    if (Holds(row.precondition)) row.action(item);
    return;
  }
}
