// The plotter's executable: its command line, then the window backend.
#include "cli/plotterargs.h"
#include "cli/plotterrender.h"
#include "platform/sdl/sdlrun.h"
#include "plotter/shell/mainloop.h"

int main(int argc, char** argv) {
  const PlotterCommand command = ParsePlotterArgs(ArgList(argc, argv));
  const int code = ReportOutcome(command.Outcome, "plotter", PlotterUsage());
  if (code >= 0) return code;
  if (!command.RenderFile.empty())
    return RenderPlotter(command.Start, command.RenderFile,
                         PictureChoices{command.Window.Scale > 0 ? command.Window.Scale : 1, command.PlotOnly});
  const int exitCode = RunWindowed([&] { PlotterMainWith(command.Start); }, command.Window);
  // A lesson that cannot be saved is told on standard error; the exit code
  // stays the program's.
  if (!command.Lesson.Path.empty()) SaveLesson(command.Lesson, CurrentChoices());
  return exitCode;
}
