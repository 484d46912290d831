// The plotter's command line read into the function list, the start, the picture and the window.
#include "cli/plotterargs.h"

#include "expr/expr.h"
#include "plotter/plot/view.h"
#include "plotter/shell/messages.h"

namespace {

const std::vector<OptionDef> kPlotterOptions = {
    {"help", false},  {"version", false}, {"lang", true},   {"style", true},
    {"view", true},   {"render", true},   {"scale", true},  {"fullscreen", false},
};

constexpr size_t kMaxFunctions = 20;
constexpr size_t kMaxTextLength = 255;

// "CX,CY,SCALE": three decimal reals, the scale positive and within the
// range the view keeps.
bool ParseView(const std::string& text, PlotterStart& start) {
  double v[3];
  size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t comma = i < 2 ? text.find(',', from) : std::string::npos;
    if (i < 2 && comma == std::string::npos) return false;
    if (!ParseDecimal(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), v[i]))
      return false;
    from = comma + 1;
  }
  if (!(v[2] >= MinViewScale && v[2] <= MaxViewScale)) return false;
  start.ViewGiven = true;
  start.CentreX = v[0];
  start.CentreY = v[1];
  start.Scale = v[2];
  return true;
}

// Applies one option's value; an error text for a bad one.
std::string ApplyOption(const GivenOption& o, PlotterCommand& c) {
  std::string error;
  if (ApplyWindowOption(o, c.Window, error)) return error;
  int64_t n = 0;
  if (o.Name == "lang") {
    if (o.Value == "en") c.Start.Language = 1;
    else if (o.Value == "ru") c.Start.Language = 2;
    else if (o.Value == "lat") c.Start.Language = 3;
    else return "--lang must be en, ru or lat, not '" + o.Value + "'";
  } else if (o.Name == "style") {
    if (!ParseWhole(o.Value, 1, 3, n)) return "--style must be 1, 2 or 3, not '" + o.Value + "'";
    c.Start.Style = static_cast<int>(n);
  } else if (o.Name == "view") {
    if (!ParseView(o.Value, c.Start))
      return "--view must be CX,CY,SCALE (three numbers, SCALE above 0), not '" + o.Value + "'";
  } else if (o.Name == "render") {
    if (o.Value.empty()) return "--render needs a file name";
    c.RenderFile = o.Value;
  }
  return {};
}

// Fills the function list as Function/Create would: blanks stripped, the
// text checked; an empty text adds nothing.
std::string LoadFunctions(const std::vector<std::string>& texts, PlotterStart& start) {
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& raw = texts[i];
    // Blanks go first, so that only the stored text counts towards the
    // length a text may have.
    std::string blankFree;
    for (char ch : raw)
      if (ch != ' ') blankFree.push_back(ch);
    if (blankFree.empty()) continue;
    if (start.Functions.size() == kMaxFunctions)
      return "at most " + std::to_string(kMaxFunctions) + " expressions fit the function list";
    const std::string which = "expression " + std::to_string(i + 1) + " '" + raw + "': ";
    if (blankFree.size() > kMaxTextLength)
      return which + "longer than " + std::to_string(kMaxTextLength) + " characters";
    int code = 0;
    const std::string text = StripBlanks(blankFree, code);
    code = CheckExpression(text);
    if (code != ExprOk) return which + Messages[1][36 + code];
    start.Functions.push_back(text);
  }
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
  for (const GivenOption& o : split.Options) {
    const std::string error = ApplyOption(o, c);
    if (!error.empty()) {
      c.Outcome = FailedCommand(error, true);
      return c;
    }
  }
  FillMessages();  // the check's messages, in English
  const std::string error = LoadFunctions(split.Operands, c.Start);
  if (!error.empty()) c.Outcome = FailedCommand(error, false);
  c.Window.Name = "plotter";
  return c;
}

std::string PlotterUsage() {
  return R"(Usage: plotter [OPTION]... [EXPRESSION]...
Draw graphs y = f(x), parametric curves X(t);Y(t) and implicit curves
F(x,y) = 0, and study them.

Each EXPRESSION goes into the function list in order, as Function/Create
would put it there (at most 20); the last one is current. Put an
expression that starts with "-" after "--", e.g. plotter -- -x.

  --lang en|ru|lat     language of the menus and messages (default en)
  --style 1|2|3        colour style (default 1)
  --view CX,CY,SCALE   view centre and world units per pixel
                       (default 0,0,0.03)
  --render FILE.png    draw the start screen with every expression drawn
                       as Space draws it into a 640 x 480 PNG file, and
                       exit without opening a window
  --scale N            open the window at N times the picture's size (1..8)
  --fullscreen         start in full screen
  -h, --help           show this help and exit
      --version        show the version and exit

In the window, F11 switches full screen on and off, and Print Screen
(or Shift+F12, where the desktop keeps Print Screen for itself) saves
the picture as a PNG file in the pictures folder.
)";
}
