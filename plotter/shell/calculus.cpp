// Dialogs and repaints of the calculus commands; the computation and the
// drawing are in plot/.
#include "plotter/shell/calculus.h"

#include <cstdint>

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/plot/asymptotes.h"
#include "plotter/plot/curves.h"
#include "plotter/plot/derivatives.h"
#include "plotter/plot/research.h"
#include "plotter/plot/tangent.h"
#include "plotter/shell/frame.h"
#include "plotter/shell/messages.h"
#include "uikit/dialogs.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

namespace {

// The research prompts are fixed English texts in every language.
// Kept: "Reserch" in all three prompts.
const char* const ResearchPrompts[3] = {"Reserch from: X1 = ", "Reserch to: X2 = ", "Reserch step: H = "};
const real ResearchDefaults[3] = {-10, 10, 0.01};

}  // namespace

real IntegralCommand(int rule, const std::string& text) {
  real a = -2, b = 2;
  int16_t n = 5;
  InputReal(a, Message(MsgIntegralFrom));
  InputReal(b, Message(MsgIntegralTo));
  // No number of parts below 1 divides an interval: the box opens again
  // showing the refused value.
  do {
    InputInteger(n, Message(MsgIntegralParts));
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
  SetMouseVisible(false);
  PlotGraph(text, White);
  // The menu bar stays as the graph left it.
  DrawButtons();
  ShowStatus();
  DrawResearchFindings(text, x1, x2, h);
  SetMouseVisible(true);
}

void AsymptotesCommand(const std::string& text) {
  SetMouseVisible(false);
  DrawAsymptotes(text);
  SetMouseVisible(true);
}

void TangentCommand(const std::string& text) {
  real x0 = 0;
  InputReal(x0, Message(MsgTangentPrompt));
  SetMouseVisible(false);
  DrawTangent(text, x0);
  RepaintFrame();
  SetMouseVisible(true);
}

void DerivativePlot(const std::string& text) {
  int16_t n = 1;
  do {
    InputInteger(n, Message(MsgDerivative));
  } while (n < 1 || n > MaxDerivativeOrder);
  SetMouseVisible(false);
  DrawDerivative(text, n);
  RepaintFrame();
  SetMouseVisible(true);
}

void AntiderivativePlot(const std::string& text) {
  SetMouseVisible(false);
  DrawAntiderivative(text);
  RepaintFrame();
  SetMouseVisible(true);
}
