// Implicit curves F(x, y) = 0 coloured by the sign of F.
#pragma once

#include <string>

void PlotImplicit(const std::string& text);
