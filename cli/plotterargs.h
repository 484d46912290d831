// The plotter's command line: expressions for the function list and the
// options of the start, the picture and the window.
#pragma once

#include <string>
#include <vector>

#include "cli/lesson.h"
#include "cli/options.h"
#include "platform/program.h"
#include "plotter/shell/startchoices.h"

struct PlotterCommand {
  CommandOutcome Outcome;
  PlotterStart Start;
  std::string RenderFile;  // --render: draw into this PNG (or SVG) file instead of opening a window
  bool PlotOnly = false;   // --plot-only: the rendered picture is the coordinate window alone
  LessonSource Lesson;     // --lesson: read at start, written back at the end (not by --render)
  WindowOptions Window;
};

PlotterCommand ParsePlotterArgs(const std::vector<std::string>& args);

// The text --help prints.
std::string PlotterUsage();
