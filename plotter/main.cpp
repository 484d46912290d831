// The plotter's executable: its command line, then the window backend.
#include "cli/lessonkeeper.h"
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
  // The lesson is kept while the program rests and once more at its end
  // (a window closed, Esc, a signal); a fault is told on standard error,
  // and the exit code stays the program's.
  StartKeepingLesson(command.Lesson);
  const int exitCode = RunWindowed([&] { PlotterMainKeepingLesson(command.Start); }, command.Window);
  FinishKeepingLesson();
  return exitCode;
}
