// The view commands.
#include "plotter/shell/viewcontrol.h"

#include <cmath>

#include "plotter/plot/view.h"
#include "plotter/shell/asking.h"
#include "plotter/shell/frame.h"
#include "plotter/shell/messages.h"
#include "uikit/dialogs.h"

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
    InputReal(s, Message(MsgScalePrompt));
    if (std::isfinite(s) && s > 0) break;
    if (!std::isfinite(s)) s = ViewScale;
  }
  StoreViewScale(s);
  Redraw();
}

namespace {

// A centre that is not a finite number is asked again from the current one.
bool IsFiniteReal(real v) { return std::isfinite(v); }

}  // namespace

void MoveToCommand() {
  ViewCentreX = AskReal(MsgInputX, ViewCentreX, IsFiniteReal);
  ViewCentreY = AskReal(MsgInputY, ViewCentreY, IsFiniteReal);
  Redraw();
}
