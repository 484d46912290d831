// Implicit curves F(x, y) = 0 coloured by the sign of F.
#pragma once

#include <string>

#include "expr/prepared.h"
#include "platform/realmath.h"
#include "plotter/plot/plotresult.h"

// Colours every pixel of the Lx x Ly rectangle around the view centre by
// RegionColour, then draws the grid and axes over it. It reads the keys
// typed meanwhile (KeyRead, Key); the space bar stops it half drawn
// (PlotStoppedByKey, no axes).
PlotResult PlotImplicit(const std::string& text, real relax, real lx, real ly);
// White where Round(F * relax) = 0, Green above, Blue below, Red where F has
// no value.
int RegionColour(const std::string& text, real relax, real x, real y);
int RegionColour(const PreparedExpression& f, real relax, real x, real y);
