// The tangent line of a function text at an abscissa.
#pragma once

#include <string>

#include "platform/realmath.h"

// A small circle in PanelInk at the curve column of x0 and the magenta line
// of slope NumericDerivative(x0) through (x0, f(x0)) from edge to edge.
// Draws nothing where the derivative has no value.
void DrawTangent(const std::string& text, real x0);
