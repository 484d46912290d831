#include "platform/run.h"
#include "plotter/shell/mainloop.h"

int main() { return RunWindowed(PlotterMain); }
