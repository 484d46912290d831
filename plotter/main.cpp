#include "cli/plotterargs.h"
#include "cli/plotterrender.h"
#include "platform/run.h"
#include "plotter/shell/mainloop.h"

namespace {

PlotterCommand Command;

void RunChosenStart() { PlotterMainWith(Command.Start); }

}  // namespace

int main(int argc, char** argv) {
  Command = ParsePlotterArgs(ArgList(argc, argv));
  const int code = ReportOutcome(Command.Outcome, "plotter", PlotterUsage());
  if (code >= 0) return code;
  if (!Command.RenderFile.empty()) return RenderPlotter(Command.Start, Command.RenderFile);
  const int exitCode = RunWindowed(RunChosenStart, Command.Window);
  // A lesson that cannot be saved is told on standard error; the exit code
  // stays the program's.
  if (!Command.Lesson.Path.empty()) SaveLesson(Command.Lesson, CurrentChoices());
  return exitCode;
}
