// Graphs of y = f(x) with their sign strip, and parametric curves, drawn by
// the Space key over the start screen (scale 0.03, centre 0, 0).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/expr.h"
#include "platform/crt.h"
#include "plotter/plot/curves.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/mainloop.h"
#include "plotter/plot/colours.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"

namespace {

constexpr int StripRow = 238;  // just above the x-axis on row 239


// Rows between the menu bar and the status line: what a plot leaves there
// stays visible after the repaints.
constexpr int TopRow = 22, BottomRow = 462;

// Slots 1, 2, ... hold the texts, slot 1 current.
std::function<void()> Texts(std::vector<std::string> texts) {
  FunctionSlots slots;
  for (size_t k = 0; k < texts.size(); k++) slots.push_back({static_cast<int>(k) + 1, texts[k]});
  return WithFunctions(slots, 1);
}

// Space draws the current function, then Esc ends the program.
Screen PlotAndCapture(const std::string& text) {
  Script s;
  s.Wait(5).Type(" ").Wait(5).Esc();
  RunResult r = RunPlotter(s, Texts({text}));
  EXPECT_EQ(r.End, RunEnd::Exit);
  return CaptureScreen();
}

TEST(FunctionGraph, IdentityPassesThroughTheAxesCrossing) {
  Screen s = PlotAndCapture("x");
  const int ink = FunctionColours[1];
  EXPECT_EQ(s.At(320, 239), ink);
  // Sample i (x = (i - 1) * 0.03) lies at column 319 + i, row 240 - i.
  for (int col = 100; col <= 530; col += 15) EXPECT_EQ(s.At(col, 239 - (col - 320)), ink) << col;
  // The strip: blue left of the origin, light green right of it; column 320
  // (offset 0) keeps the blue of its left neighbour.
  EXPECT_EQ(s.At(100, StripRow), Blue);
  EXPECT_EQ(s.At(319, StripRow), Blue);
  EXPECT_EQ(s.At(320, StripRow), Blue);
  EXPECT_EQ(s.At(330, StripRow), LightGreen);
  EXPECT_EQ(s.At(600, StripRow), LightGreen);
  EXPECT_EQ(HeadlessMouseShowCount(), 0);
}

TEST(FunctionGraph, LeftEdgeIsJoinedFromASampleOffTheScreen) {
  // The samples run from column -1 to 639. y = 100(x + 9.6) is 0 at
  // column 0 and -3 (100 rows lower) at column -1: the segment between
  // them fills column 0 from row 239 down to about 289.
  Screen s = PlotAndCapture("100*(x+9.6)");
  EXPECT_GT(CountColour(s, 0, 245, 0, 285, FunctionColours[1]), 30);
  EXPECT_EQ(s.At(0, 239), FunctionColours[1]);
}

TEST(FunctionGraph, FractionalViewCentreIsRoundedOnceWithTheValue) {
  // Centre y = 0.048 puts the x-axis 1.6 pixels below the centre: the row
  // offset of x + 0.012 at column 400 (value 81.4 pixels up) is
  // Round(81.4 - 1 - 1.6) = 79, and the strip lies on row 238 + Round(1.6),
  // the x-axis row 240.
  Script s;
  ChooseMenu(s.Wait(5), MenuView, ItemMoveTo);
  TypeIntoBox(s, "0");
  TypeIntoBox(s, "0.048");
  s.Wait(5).Type(" ").Wait(5).MouseMove(600, 300).Wait(SettleMs).Esc();
  RunPlotter(s, Texts({"x+0.012"}));
  Screen screen = CaptureScreen();
  EXPECT_EQ(screen.At(400, 160), FunctionColours[1]);
  EXPECT_NE(screen.At(400, 161), FunctionColours[1]);
  EXPECT_EQ(screen.At(100, 240), Blue);
  EXPECT_EQ(screen.At(600, 240), LightGreen);
  EXPECT_NE(screen.At(100, 239), Blue);
}

TEST(FunctionGraph, BarsAndStatusLineArePaintedOverTheGraph) {
  // y = x crosses the menu bar near column 550 and the status line near
  // column 87; y = x + 1.86 crosses the "<" button. Both ways of drawing,
  // Space and Create, repaint them afterwards.
  struct Case {
    const char* text;
    bool create;
  };
  for (const Case& c : {Case{"x", false}, Case{"x", true}, Case{"x+1.86", false}, Case{"x+1.86", true}}) {
    Script s;
    if (c.create) ChooseMenu(s.Wait(5), MenuFunction, ItemCreate).Type(c.text).Enter().Wait(50);
    else s.Wait(5).Type(" ").Wait(5);
    s.MouseMove(600, 300).Wait(SettleMs).Esc();
    RunPlotter(s, c.create ? std::function<void()>() : Texts({c.text}));
    Screen screen = CaptureScreen();
    const int ink = FunctionColours[1];
    EXPECT_GT(CountColour(screen, 0, 22, 639, 462, ink), 300) << c.text;
    EXPECT_EQ(CountColour(screen, 0, 0, 639, 20, ink), 0) << c.text << " bar";
    EXPECT_EQ(CountColour(screen, 42, 465, 614, 479, ink), 0) << c.text << " status";  // left of the swatch
    EXPECT_EQ(CountColour(screen, 10, 465, 24, 479, ink), 0) << c.text << " <";  // column 25 lies between
    EXPECT_EQ(CountColour(screen, 26, 465, 40, 479, ink), 0) << c.text << " >";
  }
}

TEST(FunctionGraph, ReciprocalHasAGapAndATwoPixelRedMarkAtZero) {
  Screen s = PlotAndCapture("1/x");
  const int ink = FunctionColours[1];
  EXPECT_EQ(s.At(320, StripRow), Red);
  EXPECT_EQ(s.At(320, StripRow + 1), Red);
  // Only x = 0 has no value: its neighbours carry a one-pixel strip.
  EXPECT_EQ(s.At(319, StripRow), Blue);
  EXPECT_EQ(s.At(321, StripRow), LightGreen);
  EXPECT_NE(s.At(319, StripRow + 1), Red);
  EXPECT_NE(s.At(321, StripRow + 1), Red);
  // Neither segment of x = 0 is drawn, so nothing joins the two branches.
  EXPECT_EQ(CountColour(s, 318, TopRow, 322, BottomRow, ink), 0);
  // The branches themselves: x = 0.99 at column 353, 1/0.99 / 0.03 = 33.7 rows up.
  EXPECT_EQ(s.At(353, 239 - 34), ink);
  EXPECT_EQ(s.At(287, 239 + 34), ink);  // x = -0.99
}

TEST(FunctionGraph, TangentIsBrokenAtItsPolesByTheJumpLimit) {
  Screen s = PlotAndCapture("tg(x)");
  const int ink = FunctionColours[1];
  // x = 1.56 (column 372) and 1.59 (column 373) lie 3087 and -1736 rows
  // from the centre; a segment between them would cross the whole screen.
  EXPECT_EQ(CountColour(s, 372, TopRow, 373, BottomRow, ink), 0);
  EXPECT_EQ(CountColour(s, 267, TopRow, 268, BottomRow, ink), 0);  // x = -1.59, -1.56
  // Between the poles the steep parts are joined: every row of the
  // screen is crossed near the origin.
  for (int row = TopRow; row <= BottomRow; row += 20)
    EXPECT_GT(CountColour(s, 270, row, 370, row, ink), 0) << row;
}

TEST(FunctionGraph, JumpLimitJoinsBelowAThousandRowsOnly) {
  // A step between the samples x = 0 (column 320) and x = 0.03 (column
  // 321), both values off the screen: only the joining segment could show.
  struct Case {
    const char* text;
    int jump;  // rows between the two samples
    bool joined;
  };
  const Case cases[] = {
      {"15*abs(x-0.015)/(x-0.015)", 1000, false},            // -500 and 500
      {"14.985*abs(x-0.015)/(x-0.015)+0.006", 999, true},   // -499 and 500
  };
  for (const Case& c : cases) {
    Screen s = PlotAndCapture(c.text);
    const int drawn = CountColour(s, 319, 100, 322, 400, FunctionColours[1]);
    if (c.joined) EXPECT_GT(drawn, 250) << c.jump;
    else EXPECT_EQ(drawn, 0) << c.jump;
  }
}

TEST(FunctionGraph, LogarithmStripIncludesTheCarriedColour) {
  Screen s = PlotAndCapture("ln(x)");
  // x <= 0: no value, a red band two pixels high (x = 0 is column 320).
  for (int col : {0, 100, 319, 320}) {
    EXPECT_EQ(s.At(col, StripRow), Red) << col;
    EXPECT_EQ(s.At(col, StripRow + 1), Red) << col;
  }
  EXPECT_EQ(s.At(321, StripRow), Blue);  // x = 0.03
  EXPECT_EQ(s.At(352, StripRow), Blue);  // x = 0.96, offset -1
  EXPECT_EQ(s.At(353, StripRow), Blue);  // x = 0.99, offset 0: carried
  for (int col = 360; col <= 639; col += 20) EXPECT_EQ(s.At(col, StripRow), LightGreen) << col;
}

TEST(FunctionGraph, StripColourIsCarriedIntoTheNextPlot) {
  // The constant 0 lies on the axis: every column keeps the colour it
  // finds. At start that is black, over the grid lines too.
  Screen first = PlotAndCapture("0");
  for (int col = 0; col <= 639; col++) ASSERT_EQ(first.At(col, StripRow), Black) << col;

  // After ln(x), whose strip ends light green, the whole strip turns light green.
  Script s;
  s.Wait(5).Type(" ").Wait(5).Extended(kScanPgUp).Wait(5).Type(" ").Wait(5).Esc();
  RunPlotter(s, Texts({"ln(x)", "0"}));
  Screen second = CaptureScreen();
  for (int col = 0; col <= 639; col++) ASSERT_EQ(second.At(col, StripRow), LightGreen) << col;
}

TEST(FunctionGraph, ValuesFarBeyondTheScreenDrawNothingOnIt) {
  // Row offsets of 3e9 and more do not fit a 32-bit integer.
  Screen steep = PlotAndCapture("1000000000*x");
  EXPECT_EQ(CountColour(steep, 0, TopRow, 639, BottomRow, FunctionColours[1]), 0);
  EXPECT_EQ(steep.At(40, StripRow), Blue);
  EXPECT_EQ(steep.At(600, StripRow), LightGreen);
  Screen high = PlotAndCapture("100000000+x");
  EXPECT_EQ(CountColour(high, 0, TopRow, 639, BottomRow, FunctionColours[1]), 0);
  EXPECT_EQ(high.At(40, StripRow), LightGreen);
}

TEST(FunctionGraph, FarViewCentreStillPlacesTheGraph) {
  // A view centred on x = 1e9: the column indices pass 3e10.
  Script s;
  ChooseMenu(s.Wait(5), MenuView, ItemMoveTo);
  TypeIntoBox(s, "1000000000");
  TypeIntoBox(s, "0");
  s.Wait(5).Type(" ").Wait(5).Esc();
  RunPlotter(s, Texts({"x-1000000000"}));
  Screen screen = CaptureScreen();
  for (int col = 100; col <= 530; col += 15)
    EXPECT_EQ(screen.At(col, 239 - (col - 320)), FunctionColours[1]) << col;
}

// Parametric curves: Space, then Enter on each of the three dialogs
// (t from -50 to 50 in 500 steps).
TEST(ParametricCurve, UnitCircleStopsOnAKeyThatReachesTheMainLoop) {
  Script s;
  s.Wait(5).Type(" ").Enter().Enter().Enter().Wait(100).Esc();
  RunResult r = RunPlotter(s, Texts({"cos(t);sin(t)"}));
  EXPECT_EQ(r.End, RunEnd::Exit);  // the Esc ended the program
  EXPECT_EQ(r.Code, 1);
  // Stopped early, with t left at its last value: about 100 of 500 steps.
  EXPECT_GT(ParamValues[10], -50);
  EXPECT_LT(ParamValues[10], 0);
  Screen screen = CaptureScreen();
  const int ink = FunctionColours[1];
  // The circle of radius 1/0.03 = 33.3 pixels around (319, 239).
  for (int deg = 0; deg < 360; deg += 15) {
    const double a = deg * M_PI / 180;
    const int x = 319 + static_cast<int>(std::lround(33.333 * std::cos(a)));
    const int y = 239 - static_cast<int>(std::lround(33.333 * std::sin(a)));
    EXPECT_TRUE(RegionHasColour(screen, x - 1, y - 1, x + 1, y + 1, ink)) << deg;
  }
  EXPECT_EQ(CountColour(screen, 300, 220, 338, 258, ink), 0);  // the inside stays empty
  EXPECT_EQ(HeadlessMouseShowCount(), 0);  // the cursor is shown again
}

TEST(ParametricCurve, ConstantPairDrawsOnePoint) {
  Script s;
  s.Wait(5).Type(" ").Enter().Enter().Enter().Wait(2000).Esc();
  RunPlotter(s, Texts({"1;2"}));
  Screen screen = CaptureScreen();
  EXPECT_EQ(screen.At(319 + 33, 239 - 67), FunctionColours[1]);
  EXPECT_EQ(CountColour(screen, 0, TopRow, 639, BottomRow, FunctionColours[1]), 1);
  EXPECT_NEAR(ParamValues[10], 50, 1e-6);  // ran to the end
}

TEST(ParametricCurve, NumberOfPointsBelowOneIsAskedAgain) {
  for (const char* n : {"0", "-5"}) {
    Script s;
    s.Wait(5).Type(" ").Enter().Enter();
    TypeIntoBox(s, n);  // refused: the box opens again with 500
    s.Enter().Wait(2000).Esc();
    RunPlotter(s, Texts({"1;2"}));
    Screen screen = CaptureScreen();
    EXPECT_EQ(screen.At(319 + 33, 239 - 67), FunctionColours[1]) << n;
    EXPECT_NEAR(ParamValues[10], 50, 1e-6) << n;
  }
}

TEST(ParametricCurve, FarPointsKeepTheDirectionOfTheirSegment) {
  // x = 1e10 t, y = 1e9 t: a line of slope 0.1 through the origin whose
  // sample points lie 6e10 pixels apart.
  Script s;
  s.Wait(5).Type(" ").Enter().Enter().Enter().Wait(2000).Esc();
  RunPlotter(s, Texts({"10000000000*t;1000000000*t"}));
  Screen screen = CaptureScreen();
  const int ink = FunctionColours[1];
  EXPECT_TRUE(RegionHasColour(screen, 419, 228, 419, 230, ink));
  EXPECT_TRUE(RegionHasColour(screen, 219, 248, 219, 250, ink));
  EXPECT_EQ(CountColour(screen, 400, TopRow, 440, 200, ink), 0);
}

TEST(ParametricCurve, TextWithBothLettersIsDrawnAsImplicitCurve) {
  // "y" is tested first: three implicit dialogs, here a 1 x 1 square.
  Script s;
  s.Wait(5).Type(" ").Enter();
  TypeIntoBox(s, "1");
  TypeIntoBox(s, "1");
  s.Wait(20000).Esc();
  RunPlotter(s, Texts({"x;y"}));
  Screen screen = CaptureScreen();
  // The 1 x 1 square spans columns 303..336 and rows 222..256 in the
  // colours of the implicit plot.
  for (int col : {303, 320, 336})
    for (int row : {223, 250}) EXPECT_NE(screen.At(col, row), 0) << col << "," << row;
  EXPECT_EQ(screen.At(302, 250), 0);
  EXPECT_EQ(screen.At(337, 250), 0);
}

}  // namespace
