// Parity and extrema of a function text, and the marks that show them.
#include "plotter/plot/research.h"

#include <cmath>

#include "expr/expr.h"
#include "expr/prepared.h"
#include "platform/graph.h"
#include "plotter/plot/differences.h"
#include "plotter/plot/view.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

namespace {

real F(const PreparedExpression& f, real x, int& err) { return EvalPrepared(f, x, 0, err); }

real F(const PreparedExpression& f, real x) {
  int err = 0;
  return EvalPrepared(f, x, 0, err);
}

void Append(PointList& list, real x, real y) {
  if (list.Count >= MaxExtrema) return;
  list.Count++;
  list.X[list.Count] = x;
  list.Y[list.Count] = y;
}

// Kept: only the last step is searched, although the turn may lie in the
// step before it.
// The earliest point of (x - h, x] in 100 sub-steps with the smallest |f'|
// below RefineLimit; false when none has one.
bool RefineExtremum(const PreparedExpression& f, real x, real h, real& xBest) {
  real best = RefineLimit;
  bool found = false;
  for (int j = 1; j <= RefineSteps; j++) {
    const real xx = (x - h) + j * h / RefineSteps;
    int e = 0;
    const real g = NumericDerivative(f, xx, e);
    if (std::fabs(g) < best && e == 0) {
      best = std::fabs(g);
      xBest = xx;
      found = true;
    }
  }
  return found;
}

}  // namespace

bool ResearchScanUsable(real x1, real x2, real h) {
  if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(h) || h <= 0) return false;
  const real steps = (x2 - x1) / h;
  return !std::isnan(steps) && steps <= MaxResearchSteps;
}

ExtremaLists FindExtrema(const std::string& text, real x1, real x2, real h) {
  ExtremaLists found;
  if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(h) || h <= 0) return found;
  const PreparedExpression f = PrepareExpression(text);
  real x = x1;
  real fx = F(f, x1 - h);
  real dPrev = 0;
  // The step count also ends a scan whose x stops growing (a step below
  // the precision of x).
  for (real steps = 0; x < x2 && steps <= MaxResearchSteps + 1; steps++) {
    const real fPrev = fx;
    int e = 0;
    fx = F(f, x, e);
    const real d = fx - fPrev;
    if (e == 0 && d * dPrev < 0) {
      // A turn downwards is a maximum, upwards a minimum; a full list
      // needs no refinement.
      PointList& list = d < 0 ? found.Maxima : found.Minima;
      real xBest = x;
      if (list.Count < MaxExtrema && RefineExtremum(f, x, h, xBest)) Append(list, xBest, F(f, xBest));
    }
    dPrev = d;
    x = x + h;
  }
  return found;
}

std::string ParityText(const std::string& text) {
  const PreparedExpression f = PrepareExpression(text);
  const real half = GetMaxX() / 2.0;
  int k = 1;
  int err = 1;
  real fp = 0;
  for (; k <= half; k++) {
    fp = F(f, k, err);
    if (err == 0) break;
  }
  if (err != 0) return "Chet";
  const real fm = F(f, -k);
  int parity = 0;
  // Kept: f(k) = f(-k) = 0 counts as odd.
  if (fp == fm) parity = 1;
  if (-fm == fp) parity = -1;
  if (parity == 0) return "Obsh1";
  const int points = Round(GetMaxX() / 4.0);
  for (int j = 1; j <= points; j++) {
    const real x = j * ViewScale * 2;
    const real p = F(f, x);  // no value counts 0
    int e = 0;
    const real m = F(f, -x, e);
    if (e == 0 && parity * m != p) return "Obsh2" + RealToStr(x);
  }
  return parity == 1 ? "Chet" : "Nechet";
}

void MarkPoint(real x, real y, int colour) {
  const int c = ScreenColumn(x);
  const int r = ScreenRow(y);
  SetMouseVisible(false);
  SetColor(colour);
  Circle(c, r, 2);
  Circle(c, r, 5);
  // The label is built by appending: a literal put in front of a new
  // string makes GCC 12 warn falsely that the copy overlaps itself.
  std::string label = "(";
  label += RealToStr(x);
  label += ';';
  label += RealToStr(y);
  label += ')';
  OutTextXY(c, r + 11 - 2 * colour, label);
  SetMouseVisible(true);
}

void DrawResearchFindings(const std::string& text, real x1, real x2, real h) {
  const ExtremaLists found = FindExtrema(text, x1, x2, h);
  SetMouseVisible(false);
  DrawPanel(GetMaxX() - 100, 20, GetMaxX() - 5, 40, PanelInk, PanelFill, ParityText(text));
  for (int i = 1; i <= found.Maxima.Count; i++) MarkPoint(found.Maxima.X[i], found.Maxima.Y[i], LightGreen);
  for (int i = 1; i <= found.Minima.Count; i++) MarkPoint(found.Minima.X[i], found.Minima.Y[i], Blue);
  SetMouseVisible(true);
}
