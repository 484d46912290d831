// Implicit curves F(x, y) = 0 coloured by the sign of F.
#pragma once

#include <string>

#include "platform/realmath.h"

// Asks for relax, Lx and Ly, then colours the rectangle.
void PlotImplicit(const std::string& text);
// Colours every pixel of the Lx x Ly rectangle around the view centre by
// RegionColour; the space bar stops it half drawn.
void PlotImplicit(const std::string& text, real relax, real lx, real ly);
// 15 where Round(F * relax) = 0, 2 above, 1 below, 4 where F has no value.
int RegionColour(const std::string& text, real relax, real x, real y);
