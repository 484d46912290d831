#include "plotter/plot/graph.h"

int SignColour = 0;

void ResetGraphs() { SignColour = 0; }
void PlotFunction(const std::string&, int) {}
void PlotParametric(const std::string&, real, real, int) {}
