// Parameter families: each new value draws the current function again, so
// the curves build up until the next redraw.
#include "plotter/shell/parameters.h"

#include "expr/expr.h"
#include "expr/vocabulary.h"
#include "plotter/plot/graph.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/viewcontrol.h"
#include "uikit/dialogs.h"
#include "uikit/panels.h"

namespace {

constexpr int ParameterMenu = 5;

}  // namespace

void ChangeParameter(int i) {
  if (i < 1 || i > ParamCount) return;
  // The typed expression is evaluated with the parameters' old values.
  real value = ParamValues[i];
  InputReal(value, Messages[Language][33]);
  ParamValues[i] = value;
  MenuItems[ParameterMenu][i] = ParameterItemText(i).substr(0, MenuItemLength);
  PlotFunction(FunctionTexts[CurrentFunction], CurrentFunctionColour());
  DrawButtons();
  DrawMenuBar();
  ShowStatus();
}
