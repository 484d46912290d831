// Graphs derived from a function text: its n-th derivative and its
// antiderivative, drawn over the picture.
#pragma once

#include <string>

#include "platform/realmath.h"

constexpr int MaxDerivativeOrder = 7;
constexpr real AntiderivativeShift = 0.000001;  // samples sit this far right of the grid
// Each antiderivative pass sums from x = 0 over at most this many columns;
// a view farther out shows no curve rather than summing for ever.
constexpr real MaxAntiderivativeColumns = 1000000;

// The n-th derivative (1..7) in light green at the curve columns, joined
// like a y = f(x) graph (gaps where it has no value, the 1000-pixel jump
// limit) but without a sign strip.
void DrawDerivative(const std::string& text, int n);
// F with F(0) = 0 in light blue: two passes from x = 0, first to the left,
// then to the right, summing f at the pixel grid shifted by 0.000001.
void DrawAntiderivative(const std::string& text);
