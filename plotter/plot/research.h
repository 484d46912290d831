// The research of a function text y = f(x): parity, local maxima and
// minima on an interval, and their marks on the screen.
#pragma once

#include <string>

#include "platform/realmath.h"

constexpr int MaxExtrema = 20;  // per kind; further ones are not recorded
// The largest number of steps a scan may take; a finer interval is refused
// by the research dialog, so that a scan always ends soon.
constexpr real MaxResearchSteps = 1000000;
constexpr int RefineSteps = 100;    // sub-steps of the refinement of an extremum
constexpr real RefineLimit = 10;    // the largest |f'| accepted for the refined point

struct PointList {
  int Count = 0;
  real X[MaxExtrema + 1] = {};  // 1..Count
  real Y[MaxExtrema + 1] = {};
};

struct ExtremaLists {
  PointList Maxima;
  PointList Minima;
};

// True when a scan of [x1, x2] with step h is finite and ends: the three
// values are finite numbers, h > 0 and (x2 - x1) / h is at most
// MaxResearchSteps. An interval with x2 <= x1 is usable (it has no steps).
bool ResearchScanUsable(real x1, real x2, real h);
// The sign changes of the first difference of f from x1 to x2 in steps of
// h, each refined to the earliest point of the last step with the smallest
// |f'| below 10. A sign change without such a point (a pole or a jump) is
// not an extremum. At most MaxResearchSteps steps are taken.
ExtremaLists FindExtrema(const std::string& text, real x1, real x2, real h);
// "Chet", "Nechet", "Obsh1", or "Obsh2" followed by the first x where the
// symmetry fails; the test points depend on the view's scale.
std::string ParityText(const std::string& text);
// Two circles at the point and its "(x;y)" label, above it for the maxima'
// colour 10 and below it for the minima' colour 1.
void MarkPoint(real x, real y, int colour);
// The parity panel at the top right and the marks of the extrema found:
// maxima in light green, then minima in blue.
void DrawResearchFindings(const std::string& text, real x1, real x2, real h);
