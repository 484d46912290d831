// Straight lines that approximate a function's oblique asymptotes.
#pragma once

#include <string>

#include "platform/realmath.h"

// The line y = k * x + b through the samples at 250 and 500 (side +1) or
// at -250 and -500 (side -1); a sample without a value counts 0.
void AsymptoteLine(const std::string& text, int side, real& k, real& b);
// Draws both lines dashed over the picture: towards +infinity in light
// green, towards -infinity in red.
void DrawAsymptotes(const std::string& text);
