// Parameter families: each new value draws the current function again, so
// the curves build up until the next redraw.
#include "plotter/shell/parameters.h"

#include <cstddef>

#include "expr/expr.h"
#include "plotter/shell/frame.h"
#include "plotter/shell/funcdata.h"
#include "plotter/shell/menuids.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/plotcommand.h"
#include "uikit/dialogs.h"
#include "uikit/mouse.h"

namespace {

constexpr std::size_t ItemTextLength = 20;  // a longer item text keeps its first 20 characters

}  // namespace

void ChangeParameter(int i) {
  if (i < ItemFirstParameter || i > ItemLastParameter) return;
  // The typed expression is evaluated with the parameters' old values.
  real value = ParamValues[i];
  InputReal(value, Message(MsgParameterPrompt));
  ParamValues[i] = value;
  MenuItems[MenuParameters][i] = ParameterItemText(i).substr(0, ItemTextLength);
  // Implicit and parametric texts ask for their ranges here as usual.
  PlotFunction(CurrentText(), CurrentFunctionColour());
  SetMouseVisible(false);
  RepaintFrame();
  SetMouseVisible(true);
}
