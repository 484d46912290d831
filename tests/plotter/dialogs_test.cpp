// The dialogs as the plotter uses them: the message box after a wrong
// expression, the expression box's length limit, and the whole-number box
// of the parametric plot.
#include <gtest/gtest.h>

#include <string>

#include "expr/expr.h"
#include "platform/crt.h"
#include "plotter/shell/funclist.h"
#include "plotter/plot/colours.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"
#include "uikit/panels.h"

namespace {

// Function/Create, a typed text and Enter.
Script& Create(Script& s, const std::string& text) {
  ChooseMenu(s.Wait(5), MenuFunction, ItemCreate).Type(text).Enter();
  return s.Wait(static_cast<unsigned>(text.size()) + 50);
}

Screen RunAndCapture(Script s) {
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  RunResult r = RunPlotter(s);
  EXPECT_EQ(r.End, RunEnd::Exit);
  return CaptureScreen();
}

TEST(MessageBox, OkClickClosesItAndLeavesNoTraceOnTheScreen) {
  // "sin(x" is refused; OK (button 3, around the screen centre) closes the
  // message after its 1.5 s press animation, the box reopens with the
  // text, and ")" completes it. The end picture is the one of typing
  // "sin(x)" at once.
  Script wrong;
  Create(wrong, "sin(x");
  wrong.Click(319, 241).Wait(2000).Type(")").Enter().Wait(50);
  Screen corrected = RunAndCapture(wrong);
  EXPECT_EQ(FunctionTexts[1], "sin(x)");
  EXPECT_EQ(ButtonCount, 2);  // the OK button is gone again

  Script right;
  Create(right, "sin(x)");
  Screen direct = RunAndCapture(right);
  EXPECT_EQ(ScreenDifference(corrected, direct), 0);
}

TEST(MessageBox, ExtendedKeyLeavesItsScanCodeForTheReopenedBox) {
  // Home closes the message with its zero byte; its scan code reaches the
  // reopened box and moves the cursor to the start, so "(" lands in front.
  Script s;
  Create(s, "x)");
  s.Extended(kScanHome).Wait(50).Type("(").Enter().Wait(50);
  RunAndCapture(s);
  EXPECT_EQ(FunctionTexts[1], "(x)");
  EXPECT_EQ(FunctionCount, 1);
}

TEST(ExpressionBox, KeepsAtMost255Characters) {
  std::string typed;
  while (typed.size() < 300) typed += "x+";
  Script s;
  Create(s, typed);
  Screen screen = RunAndCapture(s);
  EXPECT_EQ(FunctionTexts[1], typed.substr(0, 255));
  EXPECT_EQ(FunctionTexts[1].back(), 'x');
  EXPECT_TRUE(RegionMatchesText(screen, 47, 468, "f1(x) = x+x+", 7));
}

// The parametric curve 6cos(t);6sin(t) for t from 0 to 2P: with 12 steps a
// regular 12-gon of radius 200 pixels, with 500 a circle. The chord from
// angle 0 to 30 degrees passes (506, 189); the circle passes (512, 187).
struct PolygonCase {
  const char* typed;  // the number of points typed into the third box
  bool polygon;
};

TEST(PointsBox, TakesTheTypedWholeNumberAndRefusesBelowOne) {
  const PolygonCase cases[] = {
      {"12", true},
      {"", false},       // 0: refused, the box opens again with 500
      {"40000", false},  // wraps to -25536: refused likewise
  };
  for (const PolygonCase& c : cases) {
    Script s;
    s.Wait(5).Type(" ");
    TypeIntoBox(s, "0");
    TypeIntoBox(s, "2*P");
    TypeIntoBox(s, c.typed);
    if (!c.polygon) s.Enter();  // accepts the offered 500
    s.Wait(2000).Esc();
    RunResult r = RunPlotter(s, WithFunction("6*cos(t);6*sin(t)"));
    Screen screen = CaptureScreen();
    const int ink = FunctionColours[1];
    EXPECT_EQ(r.End, RunEnd::Exit) << c.typed;
    EXPECT_NEAR(ParamValues[10], 2 * 3.14159265358979, 1e-6) << c.typed;
    EXPECT_EQ(RegionHasColour(screen, 505, 188, 507, 190, ink), c.polygon) << c.typed;
    EXPECT_EQ(RegionHasColour(screen, 511, 186, 513, 188, ink), !c.polygon) << c.typed;
    EXPECT_EQ(screen.At(519, 239), ink) << c.typed;  // t = 0
  }
}

TEST(PointsBox, RefusedNumberReopensTheBoxWith500) {
  for (const char* typed : {"", "40000", "0"}) {
    Script s;
    s.Wait(5).Type(" ").Enter().Enter();
    TypeIntoBox(s, typed);
    RunResult r = RunPlotter(s, WithFunction("cos(t);sin(t)"));
    Screen screen = CaptureScreen();
    EXPECT_EQ(r.End, RunEnd::ScriptUsedUp) << typed;  // the box waits again
    // The 300 x 80 box around the centre: its field text starts at (189, 250).
    EXPECT_TRUE(RegionMatchesText(screen, 189, 250, "500", 7)) << typed;
  }
}

}  // namespace
