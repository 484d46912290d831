// Dialogs and repaints of the calculus commands; the computation and the
// drawing are in plot/.
#include "plotter/shell/calculus.h"

#include <cstdint>

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/plot/derivatives.h"
#include "plotter/plot/graph.h"
#include "plotter/plot/research.h"
#include "plotter/plot/tangent.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/viewcontrol.h"
#include "uikit/dialogs.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

namespace {

// The bars that a drawing command may have drawn over.
void RepaintBars() {
  DrawButtons();
  DrawMenuBar();
  ShowStatus();
}

// The research prompts are fixed English texts in every language.
const char* const ResearchPrompts[3] = {"Reserch from: X1 = ", "Reserch to: X2 = ", "Reserch step: H = "};
const real ResearchDefaults[3] = {-10, 10, 0.01};

}  // namespace

real IntegralCommand(int rule, const std::string& text) {
  real a = -2, b = 2;
  int16_t n = 5;
  InputReal(a, Messages[Language][26]);
  InputReal(b, Messages[Language][27]);
  // No number of parts below 1 divides an interval: the box opens again
  // showing the refused value.
  do {
    InputInteger(n, Messages[Language][28]);
  } while (n < 1);
  return Integrate(text, a, b, n, rule);
}

void ResearchCommand(const std::string& text) {
  std::string typed[3];
  for (int k = 0; k < 3; k++) typed[k] = RealToStr(ResearchDefaults[k]);
  real values[3] = {};
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  // A step of 0 or below never ends a scan, and a step so fine that the
  // interval takes more than MaxResearchSteps would freeze the screen: the
  // three boxes then open again, each showing what was typed.
  do {
    for (int k = 0; k < 3; k++) {
      InputBox(cx - 100, cy - 40, cx + 100, cy + 40, typed[k], ResearchPrompts[k]);
      values[k] = StrToReal(typed[k]);
    }
  } while (!ResearchScanUsable(values[0], values[1], values[2]));
  RunResearch(text, values[0], values[1], values[2]);
}

void RunResearch(const std::string& text, real x1, real x2, real h) {
  Redraw();
  PlotFunction(text, White);
  DrawButtons();
  ShowStatus();
  DrawResearchFindings(text, x1, x2, h);
}

void TangentCommand(const std::string& text) {
  real x0 = 0;
  InputReal(x0, Messages[Language][43]);
  DrawTangent(text, x0);
  RepaintBars();
}

void DerivativePlot(const std::string& text) {
  int16_t n = 1;
  do {
    InputInteger(n, Messages[Language][55]);
  } while (n < 1 || n > MaxDerivativeOrder);
  DrawDerivative(text, n);
  RepaintBars();
}

void AntiderivativePlot(const std::string& text) {
  DrawAntiderivative(text);
  RepaintBars();
}
