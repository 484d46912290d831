// The plotter's command line, the start it prepares, and --render.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/plotterargs.h"
#include "cli/plotterrender.h"
#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "plotter/plot/view.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/mainloop.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"
#include "tests/support/pngread.h"

namespace {

// Follows the plotter's start from the words of the command line to the pixels on the screen,
// without a window. Words are parsed into a PlotterCommand, and its Start goes to StartPlotter,
// PlotterMainWith, RenderPlotter or DrawPlotterPicture; the variables, pixels or PNG that result
// are compared with expected values or with the same start reached by key presses. The plotter's
// variables and the headless screen are global and outlive a run. Pixels must therefore be copied
// before the next run draws over them, and a run that must not inherit earlier state calls
// ResetPlotter first.
PlotterCommand Parse(std::vector<std::string> args) { return ParsePlotterArgs(args); }

TEST(PlotterArgs, NoArgumentsStartAsAlways) {
  const PlotterCommand c = Parse({});
  EXPECT_EQ(c.Outcome.Action, CommandOutcome::Run);
  EXPECT_TRUE(c.Start.Functions.empty());
  EXPECT_EQ(c.Start.Language, 1);
  EXPECT_EQ(c.Start.Style, 1);
  EXPECT_FALSE(c.Start.ViewGiven);
  EXPECT_TRUE(c.RenderFile.empty());
  // Zero lies outside what --scale accepts, so it can stand for no scale given.
  EXPECT_EQ(c.Window.Scale, 0);
  EXPECT_FALSE(c.Window.FullScreen);
  EXPECT_FALSE(c.Window.Seed.has_value());
  EXPECT_EQ(c.Window.Name, "plotter");
}

TEST(PlotterArgs, EveryOptionSetsItsChoice) {
  // Values are given both ways, as a separate word and after an equals sign. The view begins with
  // a minus and must still be taken as the value of --view, not as an option.
  PlotterCommand c = Parse({"--lang", "ru", "--style=3", "--view", "-1.5,2,0.01", "--render",
                            "out.png", "--scale", "3", "--fullscreen"});
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  EXPECT_EQ(c.Start.Language, 2);
  EXPECT_EQ(c.Start.Style, 3);
  EXPECT_TRUE(c.Start.ViewGiven);
  EXPECT_DOUBLE_EQ(c.Start.CentreX, -1.5);
  EXPECT_DOUBLE_EQ(c.Start.CentreY, 2);
  EXPECT_DOUBLE_EQ(c.Start.Scale, 0.01);
  EXPECT_EQ(c.RenderFile, "out.png");
  EXPECT_EQ(c.Window.Scale, 3);
  EXPECT_TRUE(c.Window.FullScreen);
  EXPECT_EQ(Parse({"--lang=lat"}).Start.Language, 3);
  EXPECT_EQ(Parse({"--lang", "ru", "--lang", "en"}).Start.Language, 1);  // the last one counts
  // An unknown option fails even after -h, whereas a bad value of a known option or a faulty
  // expression gives way to a later request for help or the version.
  EXPECT_EQ(Parse({"-h", "--bogus-value-ignored=1"}).Outcome.Action, CommandOutcome::Fail);
  EXPECT_EQ(Parse({"--style", "9", "--help"}).Outcome.Action, CommandOutcome::Help);
  EXPECT_EQ(Parse({"sin(x", "--version"}).Outcome.Action, CommandOutcome::Version);
}

TEST(PlotterArgs, BadValuesFailWithTheUsage) {
  // Among the refused values are EN, because language names are matched with their case, a scale
  // of zero or below, 1e999, which is beyond the range of a double, and 1e13, which is above the
  // limit of 1e12. Options that need a value fail without one, and --fullscreen fails with one.
  const std::vector<std::vector<std::string>> cases = {
      {"--lang", "de"},       {"--lang", "EN"},         {"--lang="},
      {"--style", "0"},       {"--style", "4"},         {"--style", "1.0"},
      {"--view", "1,2"},      {"--view", "1,2,0"},      {"--view", "1,2,-1"},
      {"--view", "a,b,c"},    {"--view", "1,2,3,4"},    {"--view", "1,,0.1"},
      {"--view", "1e999,0,1"}, {"--view", "0,0,1e13"},  {"--render="},
      {"--scale", "0"},       {"--scale", "9"},         {"--scale", "2x"},
      {"--render"},           {"--fullscreen=1"},       {"--bogus"},
      {"-x"},
  };
  for (const auto& args : cases) {
    const PlotterCommand c = Parse(args);
    EXPECT_EQ(c.Outcome.Action, CommandOutcome::Fail) << args[0];
    EXPECT_TRUE(c.Outcome.ShowUsage) << args[0];
    // The message itself has no line break, so it can be shown as a single line.
    EXPECT_EQ(c.Outcome.Error.find('\n'), std::string::npos) << c.Outcome.Error;
  }
  // The message has to mention '--', the word that lets an expression begin with a minus.
  EXPECT_NE(Parse({"-x"}).Outcome.Error.find("'--'"), std::string::npos);
  EXPECT_EQ(Parse({"--view", "1,2,3,4"}).Outcome.Error,
            "--view must be CX,CY,SCALE (three numbers, SCALE from 1e-12 to 1e12), not '1,2,3,4'");
  // The range the message names is the one accepted.
  EXPECT_EQ(Parse({"--view", "0,0,1e-12"}).Outcome.Action, CommandOutcome::Run);
  EXPECT_EQ(Parse({"--view", "0,0,1e12"}).Outcome.Action, CommandOutcome::Run);
  EXPECT_EQ(Parse({"--view", "0,0,0.99e-12"}).Outcome.Action, CommandOutcome::Fail);
}

TEST(PlotterArgs, ExpressionsFillTheListAsCreateWould) {
  // Blanks are removed inside an expression as well as around it, '--' ends the options so that -x
  // counts as an expression, and empty or blank words are dropped. Five expression words thus
  // leave three functions.
  const PlotterCommand c = Parse({" sin( x ) ", "--", "-x", "", "   ", "3*cos(t);2*sin(t)"});
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  EXPECT_EQ(c.Start.Functions, (std::vector<std::string>{"sin(x)", "-x", "3*cos(t);2*sin(t)"}));
  // Twenty is the most the list takes; the next test shows 21 refused. Equal texts are not merged.
  std::vector<std::string> twenty(20, "x");
  EXPECT_EQ(Parse(twenty).Start.Functions.size(), 20u);
}

TEST(PlotterArgs, ATextThatFailsTheCheckSaysWhichAndWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The number in a message counts expressions, not words: 2^x is the fourth word but expression
  // 2, because --lang and its value are not counted. An overlong text is quoted only up to its
  // first 80 characters.
  const std::vector<Case> cases = {
      {{"sin(x"}, "expression 1 'sin(x': Please add \")\""},
      {{"x", "sin(x))"}, "expression 2 'sin(x))': Please add \"(\""},
      {{"x", "--lang", "ru", "2^x"}, "expression 2 '2^x': Wrong Input!"},  // English in any language
      {{std::string(256, 'x')}, "expression 1 '" + std::string(80, 'x') + "...': longer than 255 characters"},
      {std::vector<std::string>(21, "x"), "at most 20 expressions fit the function list"},
  };
  for (const Case& c : cases) {
    const PlotterCommand p = Parse(c.args);
    EXPECT_EQ(p.Outcome.Action, CommandOutcome::Fail) << c.error;
    EXPECT_EQ(p.Outcome.Error, c.error);
    // The fault lies in an expression and not in the use of the options, so the usage is not
    // offered.
    EXPECT_FALSE(p.Outcome.ShowUsage);
  }
  // 255 characters with blanks around them still fit.
  EXPECT_EQ(Parse({"  " + std::string(255, 'x') + "  "}).Outcome.Action, CommandOutcome::Run);
}

// The start the choices lead to, read after a headless start-up.
struct StartState {
  int count, current, language, style;
  // Slot 0 is not a function, so 20 functions need 21 places.
  std::string texts[21];
  real scale, cx, cy;
};

StartState StartWith(const PlotterStart& start) {
  StartState s{};
  // The script is empty, so only the callback acts. ResetPlotter clears what earlier runs left in
  // the globals, and the values are copied straight after StartPlotter, before anything else can
  // change them.
  RunHeadless(Script{}, [&] {
    ResetPlotter();
    StartPlotter(start);
    s.count = FunctionCount;
    s.current = CurrentFunction;
    s.language = Language;
    s.style = CurrentStyle;
    for (int i = 0; i <= 20; i++) s.texts[i] = FunctionTexts[i];
    s.scale = ViewScale;
    s.cx = ViewCentreX;
    s.cy = ViewCentreY;
  });
  return s;
}

TEST(PlotterStartUp, ThePreloadedListLanguageStyleAndView) {
  PlotterCommand c = Parse({"sin(x)", "x*x+y*y-4", "3*cos(t);2*sin(t)", "--lang", "lat", "--style",
                            "2", "--view", "1,-2,0.05"});
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run);
  const StartState s = StartWith(c.Start);
  EXPECT_EQ(s.count, 3);
  // The last preloaded function becomes the current one, and slot 0 holds a placeholder instead of
  // a function text.
  EXPECT_EQ(s.current, 3);
  EXPECT_EQ(s.texts[0], "---");
  EXPECT_EQ(s.texts[1], "sin(x)");
  EXPECT_EQ(s.texts[2], "x*x+y*y-4");
  EXPECT_EQ(s.texts[3], "3*cos(t);2*sin(t)");
  EXPECT_EQ(s.texts[4], "");
  EXPECT_EQ(s.language, 3);
  EXPECT_EQ(s.style, 2);
  EXPECT_DOUBLE_EQ(s.scale, 0.05);
  EXPECT_DOUBLE_EQ(s.cx, 1);
  EXPECT_DOUBLE_EQ(s.cy, -2);

  // A bare start right after a filled one also shows that the list, language, style and view of
  // the earlier run do not linger.
  const StartState plain = StartWith(PlotterStart{});
  EXPECT_EQ(plain.count, 0);
  EXPECT_EQ(plain.current, 0);
  EXPECT_EQ(plain.language, 1);
  EXPECT_EQ(plain.style, 1);
  EXPECT_DOUBLE_EQ(plain.scale, 0.03);
}

std::vector<int> VisiblePixels() {
  // Palette indexes, row by row: pixel (x, y) is at y * width + x. PNG pixels are laid out the
  // same way, so both can be compared by one index.
  std::vector<int> p;
  for (int y = 0; y < HeadlessHeight(); y++)
    for (int x = 0; x < HeadlessWidth(); x++) p.push_back(HeadlessVisualPixel(x, y));
  return p;
}

// Answers the questions of the drawings at start: each with Enter, then a
// wait that outlasts the plot.
Script& AnswerTheStart(Script& s, const std::vector<int>& questions) {
  // Functions that ask nothing still need their entry: the counts 0, 3 give a wait, then three
  // Enters and a wait.
  for (int q : questions) {
    for (int k = 0; k < q; k++) s.Enter();
    s.Wait(1000000);
  }
  return s;
}

// The same start driven by a user: the texts the start draws wiped away
// with Enter, then each function made current with PgUp in turn, drawn
// with Space, every question answered with Enter.
std::vector<int> DrawnByKeys(const PlotterStart& start, const std::vector<int>& questions) {
  Script s;
  AnswerTheStart(s, questions);
  s.Enter().Wait(100);
  // questions is read by function index, so it must have at least as many entries as the start has
  // functions.
  const size_t n = start.Functions.size();
  for (size_t i = 0; i < n; i++) {
    // The start leaves the last function current, so with four functions the first press leads to
    // function 1 and the rest follow in list order, the order of the start. A single function is
    // already current and needs no key.
    if (n > 1) s.Extended(0x49);  // PgUp: the next function, from the last one round to the first
    s.Type(" ");
    for (int q = 0; q < questions[i]; q++) s.Enter();
    s.Wait(1000000);  // the plot ends long before
  }
  const RunResult r = RunHeadless(s, [&] { PlotterMainWith(start); });
  // The run must end because the keys ran out; another ending would mean the pixels are not those
  // of the finished drawing.
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  return VisiblePixels();
}

TEST(PlotterRender, ThePictureIsTheScreenOfTheSameStart) {
  struct Case {
    std::vector<std::string> args;
    std::vector<int> questions;  // how many dialogs each function's drawing opens
  };
  // The counts go with the kind of function: the implicit x*x+y*y-4 and the parametric
  // 3*cos(t);2*sin(t) ask three questions each, the plain graphs none.
  const std::vector<Case> cases = {
      {{}, {}},
      {{"sin(x)"}, {0}},
      {{"sin(x)", "x*x+y*y-4", "3*cos(t);2*sin(t)", "1/x", "--style", "2", "--view", "0.5,0.5,0.02"},
       {0, 3, 3, 0}},
      {{"abs(x)-1", "sqr(x,2)/4-2", "--lang", "ru", "--style", "3"}, {0, 0}},
  };
  // An array rather than a pointer to a literal, because mkdtemp writes the chosen name over the
  // X's.
  char folder[] = "/tmp/plotterrenderXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/picture.png";
  for (const Case& c : cases) {
    const PlotterCommand p = Parse(c.args);
    ASSERT_EQ(p.Outcome.Action, CommandOutcome::Run);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RenderPlotter(p.Start, path), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Copied now, because DrawnByKeys below runs the plotter again on the same screen.
    const std::vector<int> rendered = VisiblePixels();
    const PngPicture png = ReadPng(path);
    ASSERT_TRUE(png.Valid());
    ASSERT_EQ(png.Width, 640);
    ASSERT_EQ(png.Height, 480);
    ASSERT_EQ(png.Pixels.size(), rendered.size());
    // The screen holds palette indexes and the PNG holds colours, so each index goes through
    // kPalette before the comparison.
    for (size_t i = 0; i < rendered.size(); i++) ASSERT_EQ(png.Pixels[i], kPalette[rendered[i]]) << i;

    const std::vector<int> byKeys = DrawnByKeys(p.Start, c.questions);
    int differ = 0;
    for (size_t i = 0; i < byKeys.size(); i++) differ += byKeys[i] != rendered[i];
    EXPECT_EQ(differ, 0) << c.args.size() << " arguments";
    // Removed after each case, so the next one cannot read an old picture and the folder is empty
    // when rmdir is called.
    std::remove(path.c_str());
  }
  rmdir(folder);
}

TEST(PlotterStartUp, GivenExpressionsAreDrawnInOrderAsCreateDrawsThem) {
  struct Case {
    std::vector<std::string> args;
    std::vector<int> questions;  // how many dialogs each function's drawing opens
  };
  const std::vector<Case> cases = {
      {{"sin(x)", "x*x"}, {0, 0}},
      {{"x*x+y*y-4", "sin(x)", "3*cos(t);2*sin(t)", "--style", "3", "--view", "0.5,0,0.02"}, {3, 0, 3}},
  };
  for (const Case& c : cases) {
    const PlotterCommand p = Parse(c.args);
    ASSERT_EQ(p.Outcome.Action, CommandOutcome::Run);
    // The start with the expressions, its questions answered.
    Script atStart;
    AnswerTheStart(atStart, c.questions);
    ASSERT_EQ(RunHeadless(atStart, [&] { ResetPlotter(); PlotterMainWith(p.Start); }).End, RunEnd::ScriptUsedUp);
    const std::vector<int> started = VisiblePixels();
    // Read after the run has ended; the globals keep their values until the next reset.
    EXPECT_EQ(FunctionCount, static_cast<int>(p.Start.Functions.size()));
    EXPECT_EQ(CurrentFunction, FunctionCount);  // the last one is current

    // The same start without them, each typed into Function/Create.
    PlotterStart empty = p.Start;
    // Language, style and view stay in the copy, so the two runs differ only in how the functions
    // arrive.
    empty.Functions.clear();
    Script typed;
    for (size_t i = 0; i < p.Start.Functions.size(); i++) {
      ChooseMenu(typed, MenuFunction, ItemCreate);
      TypeIntoBox(typed, p.Start.Functions[i]);
      // Create draws as soon as the text is entered, so the answers come straight after it, and
      // the long wait lets the plot end before the menu is opened again.
      for (int k = 0; k < c.questions[i]; k++) typed.Enter();
      typed.Wait(1000000);
    }
    typed.MouseMove(600, 300).Wait(SettleMs);
    ASSERT_EQ(RunHeadless(typed, [&] { ResetPlotter(); PlotterMainWith(empty); }).End, RunEnd::ScriptUsedUp);
    const std::vector<int> created = VisiblePixels();
    int differ = 0;
    for (size_t i = 0; i < created.size(); i++) differ += created[i] != started[i];
    EXPECT_EQ(differ, 0) << c.args[0];
    // And the start is the picture --render makes.
    ASSERT_TRUE(DrawPlotterPicture(p.Start));
    EXPECT_EQ(VisiblePixels(), started) << c.args[0];
  }
  // Without expressions the start draws nothing beyond its screen.
  RunHeadless(Script{}, [&] { ResetPlotter(); PlotterMainWith(PlotterStart{}); });
  const std::vector<int> plain = VisiblePixels();
  // StartPlotter alone prepares the screen; entering the main loop with no script and no functions
  // must not change a pixel of it.
  RunHeadless(Script{}, [&] { ResetPlotter(); StartPlotter(PlotterStart{}); });
  EXPECT_EQ(VisiblePixels(), plain);
}

TEST(PlotterRender, AFileThatCannotBeWrittenIsAnErrorWithExitCodeOne) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node gives a WebAssembly program no way to redirect its standard streams";
#endif
  testing::internal::CaptureStderr();
  // Folders cannot be made by hand under /proc, even by root, so the write fails whoever runs the
  // test.
  EXPECT_EQ(RenderPlotter(PlotterStart{}, "/proc/no/such/folder/picture.png"), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  // rfind with position 0 matches only at the start of the text. What follows the colon is left
  // open and is shown if the test fails.
  EXPECT_EQ(err.rfind("plotter: cannot write /proc/no/such/folder/picture.png: ", 0), 0u) << err;
}

}  // namespace
