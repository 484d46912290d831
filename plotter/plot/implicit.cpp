#include "plotter/plot/implicit.h"

void PlotImplicit(const std::string&) {}
void PlotImplicit(const std::string&, real, real, real) {}
int RegionColour(const std::string&, real, real, real) { return 15; }
