// Sampling of z = f(x, y) on the 3D view's grid, with a progress bar.
#pragma once

#include <cstdint>
#include <string>

#include "platform/realmath.h"
#include "plotter/plot/plotresult.h"

// The number of random points tried for the first height range before the
// range is taken from the sampled points themselves.
constexpr int SeedTries = 100;

// Round(100 * z) held within +-MaxStoredHeight; NoHeight for a value that
// is not a number.
int16_t StoredHeight(real z);

// The progress panel along the bottom edge: a filled, framed strip.
void DrawProgressPanel();

// Seeds MinHeight and MaxHeight from a random grid-formula point
// (Random(N) - N div 2 each way; it may lie outside the region) where the
// text has a value. Returns false, leaving the range alone, when none of
// SeedTries tries has one.
bool SeedHeightRange(const std::string& text);

// Fills Heights for i = 0..n (outer) and j = 0..n (inner), drawing the
// progress bar and widening the height range. The keyboard is polled once
// per point: a blank read during row i moves the rest of that pass into
// row n and ends the sampling (PlotStoppedByKey); the rows after i keep
// what they held. Other keys are read and dropped. With seeded false the
// range starts at the first point that has a value (0, 0 when none has
// one).
PlotResult SampleSurface(const std::string& text, bool seeded);
