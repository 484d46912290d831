// The plotter's --render: the start screen with every function drawn, as a PNG, on the headless backend.
#include "cli/plotterrender.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless.h"
#include "plotter/shell/mainloop.h"

namespace {

// The dialogs of one function ask at most three questions; each answer is
// an Enter that arrives only when a dialog waits for a key: the long wait
// before it is never reached by a plot's key polls, which would otherwise
// take it as a key that stops the plot.
constexpr int kAnswers = 3 * 20;
constexpr unsigned kLongWaitMs = 0x7FFFFFFF;

}  // namespace

bool DrawPlotterPicture(const PlotterStart& start) {
  Script script;
  for (int i = 0; i < kAnswers; ++i) script.Wait(kLongWaitMs).Enter();
  HeadlessOptions options;
  options.TimeLimitMs = uint64_t(kLongWaitMs) * (kAnswers + 2);
  bool drawn = false;
  const RunResult r = RunHeadless(
      script,
      [&] {
        ResetPlotter();
        StartPlotter(start);
        DrawEveryFunction();
        drawn = true;
      },
      options);
  return drawn && r.End == RunEnd::Exit;
}

int RenderPlotter(const PlotterStart& start, const std::string& path) {
  if (!DrawPlotterPicture(start)) {
    std::fprintf(stderr, "plotter: the picture could not be drawn\n");
    return 1;
  }
  errno = 0;
  if (!HeadlessSavePng(path)) {
    std::fprintf(stderr, "plotter: cannot write %s: %s\n", path.c_str(),
                 errno != 0 ? std::strerror(errno) : "failed");
    return 1;
  }
  return 0;
}
