// Implicit curves F(x, y) = 0: Space on a text holding "y", the three
// dialogs (relax, Lx, Ly), then one coloured pixel per world point.
#include <gtest/gtest.h>

#include <string>

#include "platform/crt.h"
#include "plotter/plot/implicit.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/mainloop.h"
#include "plotter/plot/colours.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"

namespace {

constexpr int Blue = 1, Green = 2, Red = 4, White = 15, Background = 0;

// One pixel per input poll: a full plot polls for about 112 s of virtual
// time after the last scripted key, which must not count as the script
// being used up.
HeadlessOptions LongPlot() {
  HeadlessOptions o;
  o.IdleLimitMs = 400000;
  return o;
}

std::function<void()> Text(const std::string& text) { return WithFunction(text); }

// Space, then the three dialogs: an empty entry keeps the default 10.
Script& PlotWith(Script& s, const std::string& relax = "", const std::string& lx = "",
                 const std::string& ly = "") {
  s.Wait(5).Type(" ");
  for (const std::string& v : {relax, lx, ly}) {
    if (v.empty()) s.Enter();
    else TypeIntoBox(s, v);
  }
  return s;
}

TEST(RegionColour, ColoursBySignOfTheRoundedProduct) {
  struct Case {
    const char* text;
    double relax, x, y;
    int colour;
  };
  const Case cases[] = {
      {"x*x+y*y-1", 10, 0, 0, Blue},         // -10
      {"x*x+y*y-1", 10, 1, 0, White},        // 0
      {"x*x+y*y-1", 10, 0.97, 0, Blue},      // -0.591
      {"x*x+y*y-1", 10, 2, 0, Green},        // 30
      {"x-y", 10, 0.04, 0, White},           // 0.4 rounds to 0
      {"x-y", 10, 0.05, 0, Green},           // 0.5 rounds away from zero
      {"x-y", 10, -0.05, 0, Blue},           // -0.5 likewise
      {"ln(x)+y", 10, -1, 5, Red},           // no value wins over the sign
      {"1/(x-y)", 10, 1, 1, Red},            // division by zero
      {"x*x+y*y-1", 0.1, 2.4, 0, White},     // 0.476: a wide band
      {"x*x+y*y-1", 0.1, 2.5, 0, Green},     // 0.525
      {"x*x+y*y-1", 1000, 1.0003, 0, Green},  // 0.6: a thin ring
      {"x*x+y*y-1", 1000, 1.0002, 0, White},  // 0.4
      {"x*y", 1000000000000, 1000, 0.5, Green},  // far beyond 32 bits
      {"x*y", 1000000000000, -1000, 0.5, Blue},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegionColour(c.text, c.relax, c.x, c.y), c.colour)
        << c.text << " at " << c.x << "," << c.y;
  }
}

// The default plot of the unit circle; an Esc typed while it runs is
// swallowed, the plot finishes with the axes on top, then the program ends.
TEST(ImplicitCurve, UnitCircleWithTheDefaults) {
  Script s;
  PlotWith(s).Wait(1000).Esc();
  RunResult r = RunPlotter(s, Text("x*x+y*y-1"), LongPlot());
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(LastKey, 27);
  Screen screen = CaptureScreen();
  // Pixel (i, j) of world (0.03 i, 0.03 j) lies at column 320 + i, row 239 - j.
  EXPECT_EQ(screen.At(325, 234), Blue);    // (0.15, 0.15): inside
  EXPECT_EQ(screen.At(421, 141), Green);   // (3.03, 2.94): outside
  EXPECT_EQ(screen.At(351, 229), White);   // (0.93, 0.30): on the ring
  EXPECT_EQ(screen.At(294, 259), White);   // (-0.78, -0.60)
  EXPECT_EQ(screen.At(362, 239 - 4), Green);  // (1.26, 0.12)
  // The square: columns 153..486 (i = -167..166), rows 72..405 (j = 167..-166).
  EXPECT_EQ(screen.At(153, 141), Green);
  EXPECT_EQ(screen.At(151, 141), Background);
  EXPECT_EQ(screen.At(485, 141), Green);
  EXPECT_EQ(screen.At(487, 141), Background);
  EXPECT_EQ(screen.At(421, 73), Green);
  EXPECT_EQ(screen.At(421, 71), Background);
  EXPECT_EQ(screen.At(421, 405), Green);
  EXPECT_EQ(screen.At(421, 407), Background);
  // Grid and axes drawn again over the picture.
  EXPECT_EQ(screen.At(400, 239), AxisColour);
  EXPECT_EQ(screen.At(320, 300), AxisColour);
  EXPECT_EQ(screen.At(352, 300), GridColour);  // x = 1
  EXPECT_EQ(screen.At(186, 141), GridColour);  // x = -4
  EXPECT_EQ(screen.At(421, 139), GridColour);  // y = 3
}

TEST(ImplicitCurve, SquareMovesWithTheViewCentre) {
  Script s;
  s.Wait(5).Extended(kScanRight).Extended(kScanRight).Extended(kScanRight).Wait(5);  // centre (3, 0)
  PlotWith(s).Wait(1000).Esc();
  RunPlotter(s, Text("x*x+y*y-1"), LongPlot());
  Screen screen = CaptureScreen();
  // Pixel (i, j) now lies at column 220 + i: the circle around column 220.
  EXPECT_EQ(screen.At(225, 234), Blue);
  EXPECT_EQ(screen.At(251, 229), White);
  EXPECT_EQ(screen.At(194, 259), White);
  EXPECT_EQ(screen.At(325, 234), Green);  // (3.15, 0.15)
  // The same screen square, i = -67..266.
  EXPECT_EQ(screen.At(153, 141), Green);
  EXPECT_EQ(screen.At(151, 141), Background);
  EXPECT_EQ(screen.At(485, 141), Green);
  EXPECT_EQ(screen.At(487, 141), Background);
  EXPECT_EQ(screen.At(220, 300), AxisColour);  // the y-axis at x = 0
}

TEST(ImplicitCurve, RelaxSetsHowCloseToZeroCountsAsTheCurve) {
  // relax 0.1 turns every pixel with |F| < 5 white: a disc of radius about
  // 2.45 around the origin, green beyond it (a 6 x 1 strip, row y = 0.09).
  Script s;
  PlotWith(s, "0.1", "6", "1").Wait(1000).Esc();
  RunPlotter(s, Text("x*x+y*y-1"), LongPlot());
  Screen screen = CaptureScreen();
  EXPECT_EQ(screen.At(325, 236), White);  // (0.15, 0.09): F = -0.97
  EXPECT_EQ(screen.At(400, 236), White);  // (2.40, 0.09): F * relax = 0.477
  EXPECT_EQ(screen.At(404, 236), Green);  // (2.52, 0.09): 0.536
  EXPECT_EQ(screen.At(240, 236), White);  // (-2.40, 0.09)
  EXPECT_EQ(screen.At(236, 236), Green);  // (-2.52, 0.09)
}

TEST(ImplicitCurve, SpaceStopsThePlotHalfDrawnWithoutAxes) {
  // One pixel per millisecond of virtual time: other keys are swallowed,
  // the space after 20 s (about 60 columns) stops the plot.
  Script s;
  PlotWith(s).Wait(3000).Type("a").Wait(17000).Type(" ").Wait(10).Esc();
  RunPlotter(s, Text("x*x+y*y-1"), LongPlot());
  Screen screen = CaptureScreen();
  EXPECT_EQ(LastKey, 27);
  EXPECT_EQ(screen.At(160, 141), Green);
  EXPECT_EQ(screen.At(186, 141), Green);  // the grid line x = -4 is not drawn again
  EXPECT_EQ(HeadlessMouseShowCount(), 0);  // the cursor is shown again
  EXPECT_EQ(screen.At(200, 141), Green);  // past the "a"
  EXPECT_EQ(screen.At(300, 141), Background);
  EXPECT_EQ(screen.At(485, 141), Background);
}

TEST(ImplicitCurve, ClickDuringThePlotIsAnsweredAfterIt) {
  // The plot reads no mouse; the driver counts the right-button press, and
  // the main loop shows the read-out of the mouse position once the plot
  // has finished.
  Script s;
  PlotWith(s, "", "2", "2").Wait(1000).Click(320, 240, 1).Wait(10000).Esc();
  RunResult r = RunPlotter(s, Text("x*x+y*y-1"), LongPlot());
  EXPECT_EQ(r.End, RunEnd::Exit);
  Screen screen = CaptureScreen();
  EXPECT_EQ(screen.At(350, 210), Green);  // (0.9, 0.87): the plot ran to its end
  EXPECT_TRUE(RegionMatchesText(screen, 536 - 48, 26, "0.015;-0.015", 7));
}

TEST(ImplicitCurve, TextWithoutAnyValueGivesARedSquare) {
  Script s;
  PlotWith(s, "", "2", "2").Wait(1000).Esc();
  RunPlotter(s, Text("ln(x*x+y*y-100)"), LongPlot());
  Screen screen = CaptureScreen();
  // A 2 x 2 square: i = -34..33 (columns 286..353), j = -33..34 (rows 205..272).
  for (int col : {287, 300, 340, 353})
    for (int row : {205, 230, 250, 271}) EXPECT_EQ(screen.At(col, row), Red) << col << "," << row;
  EXPECT_EQ(screen.At(284, 250), Background);
  EXPECT_EQ(screen.At(355, 250), Background);
  EXPECT_EQ(screen.At(300, 203), Background);
  EXPECT_EQ(screen.At(300, 274), Background);
}

TEST(ImplicitCurve, ValuesOfZeroOrBelowAreAskedAgain) {
  // relax 0, then Lx -1 and Ly 0: each box opens again with its default,
  // and the second answer counts (relax 10, Lx 2, Ly 1).
  Script s;
  s.Wait(5).Type(" ");
  TypeIntoBox(s, "0").Enter();
  TypeIntoBox(s, "-1");
  TypeIntoBox(s, "2");
  TypeIntoBox(s, "0");
  TypeIntoBox(s, "1");
  s.Wait(1000).Esc();
  RunPlotter(s, Text("x*x+y*y-1"), LongPlot());
  Screen screen = CaptureScreen();
  // i = -34..33 (columns 286..353); j = -16..17 (rows 222..255).
  EXPECT_EQ(screen.At(325, 234), Blue);   // relax 10, not 0 (all white)
  EXPECT_EQ(screen.At(351, 229), White);  // the ring
  EXPECT_EQ(screen.At(287, 250), Green);
  EXPECT_EQ(screen.At(284, 250), Background);
  EXPECT_EQ(screen.At(355, 250), Background);
  EXPECT_EQ(screen.At(288, 222), Green);  // (-0.96, 0.51)
  EXPECT_EQ(screen.At(288, 220), Background);
  EXPECT_EQ(screen.At(288, 255), Green);  // (-0.96, -0.48)
  EXPECT_EQ(screen.At(288, 257), Background);
}

TEST(ImplicitCurve, FarViewCentreStillPlacesThePixels) {
  // Centre (1.5e9, 0): pixel indices near 5e10 do not fit 32 bits.
  Script s;
  ChooseMenu(s.Wait(5), MenuView, ItemMoveTo);
  TypeIntoBox(s, "1500000000");
  TypeIntoBox(s, "0");
  PlotWith(s, "", "2", "2").Wait(1000).Esc();
  RunPlotter(s, Text("(x-1500000000)*(x-1500000000)+y*y-1"), LongPlot());
  Screen screen = CaptureScreen();
  EXPECT_EQ(screen.At(325, 234), Blue);
  EXPECT_EQ(screen.At(351, 229), White);
  EXPECT_EQ(screen.At(294, 259), White);
  EXPECT_EQ(screen.At(287, 250), Green);
  EXPECT_EQ(screen.At(284, 250), Background);
  EXPECT_EQ(screen.At(355, 250), Background);
}

TEST(ImplicitCurve, HugeRectangleColoursOnlyTheScreen) {
  // Lx = 1e12 would be 3e13 columns; those off the screen are skipped.
  Script s;
  PlotWith(s, "", "1000000000000", "0.1").Wait(1000).Esc();
  RunResult r = RunPlotter(s, Text("x*x+y*y-1"), LongPlot());
  EXPECT_EQ(r.End, RunEnd::Exit);
  Screen screen = CaptureScreen();
  EXPECT_EQ(screen.At(0, 237), Green);    // x = -9.6
  EXPECT_EQ(screen.At(639, 237), Green);  // x = 9.57
  EXPECT_EQ(screen.At(325, 237), Blue);
}

}  // namespace

namespace {

// The implicit plot on its own, with the keys of the script waiting.
PlotResult ImplicitAlone(const Script& keys) {
  PlotResult r;
  RunHeadless(keys, [&] {
    ResetPlotter();
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    r = PlotImplicit("x*x+y*y-1", 10, 10, 10);
  });
  return r;
}

}  // namespace

TEST(ImplicitResult, ReportsWhatStoppedItAndTheLastKeyRead) {
  const PlotResult quiet = ImplicitAlone(Script());
  EXPECT_EQ(quiet.End, PlotFinished);
  EXPECT_FALSE(quiet.KeyRead);

  const PlotResult swallowed = ImplicitAlone(Script().Type("q"));
  EXPECT_EQ(swallowed.End, PlotFinished);
  EXPECT_TRUE(swallowed.KeyRead);
  EXPECT_EQ(swallowed.Key, 'q');

  const PlotResult stopped = ImplicitAlone(Script().Type("a "));
  EXPECT_EQ(stopped.End, PlotStoppedByKey);
  EXPECT_EQ(stopped.Key, ' ');
}
