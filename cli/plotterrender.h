// The plotter's --render: the start screen with every function drawn, as
// a PNG file, made on the headless backend, so no window and no display
// are needed.
#pragma once

#include <string>

#include "plotter/shell/startchoices.h"

// Starts the plotter with the given choices and draws each function of
// the list as Space draws it, every dialog answered with its default (the
// parametric curve's t range and steps, the implicit curve's factor and
// rectangle); then writes the 640 x 480 screen to path. Returns the exit
// code: 0 when the file was written, 1 (with a line on standard error)
// when not.
int RenderPlotter(const PlotterStart& start, const std::string& path);

// The same screen without writing it: runs the start and the drawing on
// the headless backend and leaves the pixels there for HeadlessSavePng
// and the read-outs. True when the drawing ran to its end.
bool DrawPlotterPicture(const PlotterStart& start);
