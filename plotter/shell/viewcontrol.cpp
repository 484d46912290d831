// View commands, the full-screen redraw and the status line.
#include "plotter/shell/viewcontrol.h"

#include <cmath>

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/plot/axes.h"
#include "plotter/plot/view.h"
#include "plotter/shell/asking.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/styles.h"
#include "uikit/dialogs.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

void Redraw() {
  SetMouseVisible(false);
  FillBox(0, 0, GetMaxX(), GetMaxY(), PanelFill);
  DrawAxes();
  DrawButtons();
  DrawMenuBar();
  ShowStatus();
  SetMouseVisible(true);
}

std::string StatusText() {
  const std::string& t = FunctionTexts[CurrentFunction];
  if (t.find(';') != std::string::npos) return "M(" + t + ")";
  std::string vars = t.find('y') != std::string::npos ? "(x,y) = " : "(x) = ";
  return "f" + RealToStr(CurrentFunction) + vars + t;
}

void ShowStatus() {
  int maxX = GetMaxX();
  int maxY = GetMaxY();
  SetMouseVisible(false);
  FillBox(42, maxY - 14, maxX - 14, maxY, PanelFill);
  FillBox(maxX - 23, maxY - 11, maxX - 16, maxY - 3, CurrentFunctionColour());
  SetColor(GridColour);
  Rectangle(42, maxY - 14, maxX - 14, maxY);
  SetColor(PanelInk);
  OutTextXY(47, maxY - 11, StatusText());
  SetMouseVisible(true);
}

void SetViewCentre(real x, real y) {
  // A centre that is not a finite number could not be mapped; it is kept.
  if (std::isfinite(x)) ViewCentreX = x;
  if (std::isfinite(y)) ViewCentreY = y;
  Redraw();
}

void SetViewScale(real s) {
  StoreViewScale(s);
  Redraw();
}

void ZoomCommand() {
  // A scale of zero or below cannot be drawn: the box asks again, showing
  // the refused value for correction (a value that is not finite reopens
  // with the current scale). A positive scale outside the drawable range
  // is brought into it.
  real s = ViewScale;
  for (;;) {
    InputReal(s, Messages[Language][36]);
    if (std::isfinite(s) && s > 0) break;
    if (!std::isfinite(s)) s = ViewScale;
  }
  StoreViewScale(s);
  Redraw();
}

// A centre that is not a finite number is asked again from the current one.
static bool IsFiniteReal(real v) { return std::isfinite(v); }

void MoveToCommand() {
  ViewCentreX = AskReal(35, ViewCentreX, IsFiniteReal);
  ViewCentreY = AskReal(34, ViewCentreY, IsFiniteReal);
  Redraw();
}
