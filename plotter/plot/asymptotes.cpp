// The asymptote lines: slopes and intercepts from two far samples on each
// side, drawn across the whole screen.
#include "plotter/plot/asymptotes.h"

#include <cmath>

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/plot/axes.h"
#include "uikit/mouse.h"

namespace {

constexpr real NearSample = 250;
constexpr real FarSample = 500;

real F(const std::string& text, real x) {
  int err = 0;
  return EvalExpression(x, 0, text, err);
}

// A line whose slope or intercept is not a finite number has no place on
// the screen.
void DrawIfFinite(real k, real b, int colour) {
  if (std::isfinite(k) && std::isfinite(b)) DrawStraightLine(k, b, colour);
}

}  // namespace

void AsymptoteLine(const std::string& text, int side, real& k, real& b) {
  const real far = F(text, side * FarSample);
  const real near = F(text, side * NearSample);
  if (side > 0) {
    k = (far - near) * 2 / FarSample;
    b = far - FarSample * k;
  } else {
    k = (far - near) * (-2) / FarSample;
    b = far + FarSample * k;
  }
}

void DrawAsymptotes(const std::string& text) {
  real kRight = 0, bRight = 0, kLeft = 0, bLeft = 0;
  AsymptoteLine(text, 1, kRight, bRight);
  AsymptoteLine(text, -1, kLeft, bLeft);
  SetMouseVisible(false);
  SetLineStyle(DashedLn, 5000, NormWidth);
  DrawIfFinite(kRight, bRight, LightGreen);
  DrawIfFinite(kLeft, bLeft, Red);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetMouseVisible(true);
}
