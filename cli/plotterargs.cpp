// The plotter's command line read into the function list, the start, the picture and the window.
#include "cli/plotterargs.h"

#include <sys/stat.h>

#include "cli/choicetext.h"
#include "platform/filewrite.h"
#include "plotter/shell/messages.h"

namespace {

const std::vector<OptionDef> kPlotterOptions = {
    {"help", false},  {"version", false}, {"lang", true},   {"style", true},
    {"view", true},   {"render", true},   {"scale", true},  {"fullscreen", false},
    {"lesson", true}, {"plot-only", false},
};

constexpr size_t kMaxFunctions = 20;

// Applies one option's value; an error text for a bad one.
std::string ApplyOption(const GivenOption& o, PlotterCommand& c) {
  std::string error;
  if (ApplyWindowOption(o, c.Window, error)) return error;
  int64_t n = 0;
  if (o.Name == "lang") {
    if (!ParseLanguageName(o.Value, c.Start.Language)) return "--lang must be en, ru or lat, not '" + ShownText(o.Value) + "'";
  } else if (o.Name == "style") {
    if (!ParseWhole(o.Value, 1, 3, n)) return "--style must be 1, 2 or 3, not '" + ShownText(o.Value) + "'";
    c.Start.Style = static_cast<int>(n);
  } else if (o.Name == "view") {
    if (!ParseViewText(o.Value, c.Start)) return ViewTextError("--view", o.Value);
  } else if (o.Name == "render") {
    if (o.Value.empty()) return "--render needs a file name";
    c.RenderFile = o.Value;
  } else if (o.Name == "lesson") {
    if (o.Value.empty()) return "--lesson needs a file name";
  } else if (o.Name == "plot-only") {
    c.PlotOnly = true;
  }
  return {};
}

// The lesson file's settings as the start, before the options and the
// expressions of the command line; an error text when it cannot be read or
// has bad lines (one line of the text for each).
std::string LoadLesson(const std::string& path, PlotterCommand& c) {
  std::string error;
  if (!ReadLessonFile(path, c.Lesson, error)) return "cannot read " + ShownText(path) + ": " + error;
  const std::vector<std::string> faults = ApplyLesson(c.Lesson.Text, c.Lesson.Loaded);
  for (const std::string& f : faults) error += (error.empty() ? "" : "\nplotter: ") + ShownText(path) + ":" + f;
  if (!error.empty()) return error;
  c.Start = c.Lesson.Loaded;
  c.Start.ParametersGiven = true;  // a lesson without parameter lines sets them all to 0
  return {};
}

// Adds to the function list as Function/Create would: blanks stripped, the
// text checked; an empty text adds nothing.
std::string LoadFunctions(const std::vector<std::string>& texts, PlotterStart& start) {
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& raw = texts[i];
    std::string text;
    const std::string why = CheckedFunctionText(raw, text);
    if (why == "empty") continue;
    if (start.Functions.size() == kMaxFunctions)
      return "at most " + std::to_string(kMaxFunctions) + " expressions fit the function list";
    if (!why.empty()) return "expression " + std::to_string(i + 1) + " '" + ShownText(raw) + "': " + why;
    start.Functions.push_back(text);
  }
  return {};
}

// Why the picture may not go to path: a file that is not a plain one
// (a FIFO or a device would block or swallow it), or the lesson itself.
std::string RenderTargetFault(const std::string& path, const std::string& lesson) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return "--render needs a plain file; '" + ShownText(path) + "' is not one";
  if (!lesson.empty() && SameFile(path, lesson))
    return "--render '" + ShownText(path) + "' is the lesson file; the picture would replace the lesson";
  return {};
}

}  // namespace

PlotterCommand ParsePlotterArgs(const std::vector<std::string>& args) {
  PlotterCommand c;
  SplitCommandLine split = SplitArgs(args, kPlotterOptions);
  // A negative expression reads as a short option.
  const std::string& fault = split.Error;
  if (fault.rfind("unknown option '-", 0) == 0 && fault.rfind("unknown option '--", 0) != 0)
    split.Error += " (put an expression that starts with '-' after '--')";
  if (AnswerCommonOptions(split, c.Outcome)) return c;
  // The options are checked first, so that their faults come before the
  // lesson's; they are applied over the lesson's settings.
  PlotterCommand checked;
  std::string lesson;
  for (const GivenOption& o : split.Options) {
    const std::string error = ApplyOption(o, checked);
    if (!error.empty()) {
      c.Outcome = FailedCommand(error, true);
      return c;
    }
    if (o.Name == "lesson") lesson = o.Value;
  }
  if (checked.PlotOnly && checked.RenderFile.empty()) {
    c.Outcome = FailedCommand("--plot-only needs --render", true);
    return c;
  }
  FillMessages();  // the check's messages, in English
  if (!lesson.empty()) {
    const std::string error = LoadLesson(lesson, c);
    if (!error.empty()) {
      c.Outcome = FailedCommand(error, false);
      return c;
    }
  }
  for (const GivenOption& o : split.Options) ApplyOption(o, c);
  std::string error = LoadFunctions(split.Operands, c.Start);
  if (error.empty() && !c.RenderFile.empty()) error = RenderTargetFault(c.RenderFile, lesson);
  if (!error.empty()) c.Outcome = FailedCommand(error, false);
  c.Window.Name = "plotter";
  return c;
}

std::string PlotterUsage() {
  return R"(Usage: plotter [OPTION]... [EXPRESSION]...
Draw graphs y = f(x), parametric curves X(t);Y(t) and implicit curves
F(x,y) = 0, and study them.

Each EXPRESSION goes into the function list in order and is drawn at
start, as Function/Create would do it (at most 20); the last one is
current. Put an expression that starts with "-" after "--", e.g.
plotter -- -x.

  --lang en|ru|lat     language of the menus and messages (default en)
  --style 1|2|3        colour style (default 1)
  --view CX,CY,SCALE   view centre and world units per pixel
                       (default 0,0,0.03)
  --render FILE.png    draw the start screen with every expression drawn
                       as Space draws it into a 640 x 480 PNG file, and
                       exit without opening a window; FILE.svg writes the
                       same picture as SVG (lines, circles, text and
                       bars as vector shapes)
  --plot-only          with --render: the coordinate window alone,
                       without the menu bar, the buttons and the status
                       line
  --lesson FILE        read the function list, the parameters, the view,
                       the language and the style from FILE (when it
                       exists), and write them back there at the end
  --scale N            open the window at N times the picture's size (1..8);
                       with --render, a PNG N times larger (each pixel an
                       N x N block), or an SVG of N times the size
  --fullscreen         start in full screen
  -h, --help           show this help and exit
      --version        show the version and exit

In the window, F11 switches full screen on and off, and Print Screen
(or Shift+F12, where the desktop keeps Print Screen for itself) saves
the picture as a PNG file in the pictures folder.
)";
}
