// The plotter's --render: the start screen with every function drawn, as a PNG or SVG, on the headless backend.
#include "cli/plotterrender.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/pngfile.h"
#include "platform/recorder.h"
#include "plotter/plot/colours.h"
#include "plotter/shell/frame.h"
#include "plotter/shell/funcdata.h"
#include "plotter/shell/mainloop.h"
#include "uikit/panels.h"

namespace {

// The dialogs of one function ask at most three questions; each answer is
// an Enter that arrives only when a dialog waits for a key: the long wait
// before it is never reached by a plot's key polls, which would otherwise
// take it as a key that stops the plot.
constexpr int kAnswers = 3 * 20;
constexpr unsigned kLongWaitMs = 0x7FFFFFFF;

struct Area {
  int Left, Top, Right, Bottom;
};

Area ShownArea(const PictureChoices& picture) {
  Area a{0, 0, HeadlessWidth() - 1, HeadlessHeight() - 1};
  if (picture.PlotOnly) PlotWindowBounds(a.Left, a.Top, a.Right, a.Bottom);
  return a;
}

// The class names of the palette colours in the SVG: the roles the
// plotter gives each colour now, then the colour's own name.
void NameColours(std::array<std::string, 16>& names) {
  auto add = [&](int colour, const char* role) {
    std::string& n = names[size_t(colour & 15)];
    if (n.find(role) == std::string::npos) n += std::string(role) + " ";
  };
  add(PanelFill, "background");
  add(GridColour, "grid");
  add(AxisColour, "axis");
  add(PanelInk, "ink");
  for (int i = 1; i <= MaxFunctions; i++)
    if (!FunctionTexts[i].empty()) add(FunctionColours[i % FunctionColourCount], "graph");
  for (int c = 0; c < 16; ++c) names[size_t(c)] += PaletteColourName(c);
}

// The one way a picture reaches its file.
bool WritePicture(const std::string& path, const std::vector<unsigned char>& data) {
  return WritePngData(path, data);
}

}  // namespace

bool IsSvgName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".svg";
}

bool DrawPlotterPicture(const PlotterStart& start, bool record) {
  Script script;
  for (int i = 0; i < kAnswers; ++i) script.Wait(kLongWaitMs).Enter();
  HeadlessOptions options;
  options.TimeLimitMs = uint64_t(kLongWaitMs) * (kAnswers + 2);
  bool drawn = false;
  const RunResult r = RunHeadless(
      script,
      [&] {
        if (record) StartRecording();
        ResetPlotter();
        StartPlotter(start);
        DrawEveryFunction();
        drawn = true;
      },
      options);
  return drawn && r.End == RunEnd::Exit;
}

std::vector<unsigned char> PicturePng(const PictureChoices& picture) {
  const Area a = ShownArea(picture);
  return HeadlessPng(a.Left, a.Top, a.Right, a.Bottom, picture.Scale < 1 ? 1 : picture.Scale);
}

std::string PictureSvg(const PictureChoices& picture) {
  const Area a = ShownArea(picture);
  SvgOptions svg;
  svg.CropX = a.Left;
  svg.CropY = a.Top;
  svg.CropWidth = a.Right - a.Left + 1;
  svg.CropHeight = a.Bottom - a.Top + 1;
  svg.Scale = picture.Scale;
  NameColours(svg.ColourNames);
  // "plotter: sin(x), x*x", appended piece by piece (GCC 12 at -O3 warns
  // falsely about a literal put in front of a new string).
  svg.Title = "plotter";
  const char* between = ": ";
  for (int i = 1; i <= MaxFunctions; i++) {
    if (FunctionTexts[i].empty()) continue;
    svg.Title += between;
    svg.Title += FunctionTexts[i];
    between = ", ";
  }
  return RecordedSvg(svg);
}

int RenderPlotter(const PlotterStart& start, const std::string& path, const PictureChoices& picture) {
  const bool svg = IsSvgName(path);
  if (!DrawPlotterPicture(start, svg)) {
    std::fprintf(stderr, "plotter: the picture could not be drawn\n");
    return 1;
  }
  std::vector<unsigned char> data;
  if (svg) {
    const std::string text = PictureSvg(picture);
    data.assign(text.begin(), text.end());
  } else {
    data = PicturePng(picture);
  }
  errno = 0;
  if (data.empty() || !WritePicture(path, data)) {
    std::fprintf(stderr, "plotter: cannot write %s: %s\n", path.c_str(),
                 errno != 0 ? std::strerror(errno) : "failed");
    return 1;
  }
  return 0;
}
