// The calculus commands of the Integral and Research menus: their dialogs
// and the repaints around the drawing done by plot/.
#pragma once

#include <string>

#include "platform/realmath.h"

// Asks a, b (defaults -2, 2) and the number of parts n (default 5, asked
// again while below 1) and returns the integral by the rule (1 rectangles,
// 2 trapezoids, 3 Simpson).
real IntegralCommand(int rule, const std::string& text);
// Asks X1, X2 and H as plain numbers and runs the research.
void ResearchCommand(const std::string& text);
// Redraw, the white graph, buttons and status line, then parity and marks.
void RunResearch(const std::string& text, real x1, real x2, real h);
// The two asymptote lines over the picture; nothing is repainted.
void AsymptotesCommand(const std::string& text);
// Asks the abscissa (default 0), draws the tangent, repaints the bars.
void TangentCommand(const std::string& text);
// Asks the order 1..7 (asked again outside), plots the derivative,
// repaints the bars.
void DerivativePlot(const std::string& text);
// Plots the antiderivative with F(0) = 0, repaints the bars.
void AntiderivativePlot(const std::string& text);
