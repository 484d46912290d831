// View control: the pan and zoom keys, View/Zoom and Move To through the
// input box, the bounds that keep the view drawable, the mapping, the
// grid step, straight lines, the right-click read-out and the status line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "expr/expr.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "plotter/plot/axes.h"
#include "plotter/plot/view.h"
#include "plotter/shell/funclist.h"
#include "plotter/plot/colours.h"
#include "plotter/shell/styles.h"
#include "plotter/shell/frame.h"
#include "plotter/shell/viewcontrol.h"
#include "tests/plotter/plotter_support.h"
#include "uikit/panels.h"

namespace {

struct ViewState {
  real x, y, scale;
};

ViewState RunKeys(const Script& keys) {
  Script s = keys;
  s.Esc();
  RunResult r = RunPlotter(s);
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 1);
  return {ViewCentreX, ViewCentreY, ViewScale};
}

TEST(ViewKeys, ExtendedKeysAndTypedCapitalsPanAndZoom) {
  struct Case {
    const char* name;
    Script keys;
    ViewState expected;
  };
  Case cases[] = {
      {"Right", Script().Extended(kScanRight), {1, 0, 0.03}},
      {"M acts as Right", Script().Type("M"), {1, 0, 0.03}},
      {"Left", Script().Extended(kScanLeft), {-1, 0, 0.03}},
      {"K acts as Left", Script().Type("K"), {-1, 0, 0.03}},
      {"Up", Script().Extended(kScanUp), {0, 1, 0.03}},
      {"H acts as Up", Script().Type("H"), {0, 1, 0.03}},
      {"Down", Script().Extended(kScanDown), {0, -1, 0.03}},
      {"P acts as Down", Script().Type("P"), {0, -1, 0.03}},
      {"plus zooms in by 1.5", Script().Type("+"), {0, 0, 0.03 / 1.5}},
      {"minus zooms out by 1.5", Script().Type("-"), {0, 0, 0.03 * 1.5}},
      {"Home after panning keeps the zoom", Script().Extended(kScanRight).Type("H+").Extended(kScanHome), {0, 0, 0.02}},
      {"G acts as Home", Script().Type("MMHG"), {0, 0, 0.03}},
      {"other keys are ignored", Script().Type("xZ9q\t").Extended(kScanF1), {0, 0, 0.03}},
  };
  for (Case& c : cases) {
    ViewState v = RunKeys(c.keys);
    EXPECT_DOUBLE_EQ(v.x, c.expected.x) << c.name;
    EXPECT_DOUBLE_EQ(v.y, c.expected.y) << c.name;
    EXPECT_DOUBLE_EQ(v.scale, c.expected.scale) << c.name;
  }
}

TEST(ViewKeys, PanStepFollowsTheGridStep) {
  // Zooming out six times: 0.03 * 1.5^6 = 0.342, width 218.5, step 10, so
  // one Right moves by 10.
  ViewState v = RunKeys(Script().Type("------").Extended(kScanRight));
  EXPECT_EQ(PanStep, 10);
  EXPECT_DOUBLE_EQ(v.x, 10);
  // "+" then "-" returns to the scale within rounding.
  v = RunKeys(Script().Type("+-"));
  EXPECT_NEAR(v.scale, 0.03, 1e-15);
  EXPECT_EQ(PanStep, 1);
}

TEST(ViewKeys, PanningMovesTheAxesAndDrawsTheCentreMarks) {
  RunKeys(Script().Extended(kScanRight));
  Screen right = CaptureScreen();
  // The y-axis moves to Round(319.5 - 1 / 0.03) = 286; the dashed vertical
  // centre mark stands on column 320; no horizontal mark.
  EXPECT_EQ(right.At(286, 100), 7);
  int marked = 0;
  for (int y = 40; y < 440; y++) marked += right.At(320, y) == 7;
  EXPECT_GT(marked, 100);
  EXPECT_LT(marked, 390);
  EXPECT_EQ(right.At(100, 100), 0);

  RunKeys(Script().Extended(kScanUp));
  Screen up = CaptureScreen();
  // The x-axis moves down to row Round(239.5 + 33.33) - 1 = 272; the
  // horizontal dashed mark lies on row 239 over the grid line.
  EXPECT_EQ(up.At(100, 272), 7);
  int dashes = 0, grid = 0;
  for (int x = 40; x < 600; x++) {
    dashes += up.At(x, 239) == 7;
    grid += up.At(x, 239) == 8;
  }
  EXPECT_GT(dashes, 100);
  EXPECT_GT(grid, 20);
}

TEST(ViewKeys, OnlyTheMovedCoordinateGetsACentreMark) {
  // In style 3 the dashed marks (panel ink 14) differ from the axes (1):
  // the vertical one stands on column 320 once x has moved, the horizontal
  // one on row 239 once y has moved; at the origin there are none.
  struct Case {
    const char* name;
    Script keys;
    bool vertical, horizontal;
  };
  Case cases[] = {
      {"origin", Script(), false, false},
      {"y moved", Script().Extended(kScanUp), false, true},
      {"x moved", Script().Extended(kScanLeft), true, false},
      {"both moved", Script().Extended(kScanLeft).Extended(kScanDown), true, true},
      {"back home", Script().Extended(kScanLeft).Extended(kScanDown).Extended(kScanHome), false, false},
  };
  for (Case& c : cases) {
    Script s;
    ChooseMenu(s, MenuStyles, ItemChangeStyle);
    ChooseMenu(s, MenuStyles, ItemChangeStyle);
    s.MouseMove(600, 300).Wait(SettleMs);
    s.steps.insert(s.steps.end(), c.keys.steps.begin(), c.keys.steps.end());
    RunKeys(s);
    Screen screen = CaptureScreen();
    EXPECT_EQ(CurrentStyle, 3);
    int vertical = 0, horizontal = 0;
    for (int y = 40; y < 440; y++) vertical += y != 239 && screen.At(320, y) == 14;
    for (int x = 40; x < 600; x++) horizontal += x != 320 && screen.At(x, 239) == 14;
    if (c.vertical) {
      EXPECT_GT(vertical, 100) << c.name;
      EXPECT_LT(vertical, 390) << c.name;  // dashed, not solid
    } else {
      EXPECT_EQ(vertical, 0) << c.name;
    }
    if (c.horizontal) {
      EXPECT_GT(horizontal, 100) << c.name;
      EXPECT_LT(horizontal, 540) << c.name;
    } else {
      EXPECT_EQ(horizontal, 0) << c.name;
    }
  }
}

Script ZoomTo(const std::string& text) {
  Script s;
  ChooseMenu(s, MenuView, ItemZoom);
  return TypeIntoBox(s, text);
}

TEST(ZoomCommand, TypedScaleIsTakenThroughTheInputBox) {
  struct Case {
    std::string text;
    real scale;
  };
  const Case cases[] = {
      {"0.1", 0.1},
      {"1", 1},
      {"2*3", 6},
      {"P/100", 0.031415926535898},
  };
  for (const Case& c : cases) {
    ViewState v = RunKeys(ZoomTo(c.text));
    EXPECT_NEAR(v.scale, c.scale, 1e-12) << c.text;
    EXPECT_EQ(v.x, 0);
  }
  RunKeys(ZoomTo("1"));
  EXPECT_EQ(PanStep, 100);  // 639 / 100 <= 50 < 639 / 10
}

TEST(ZoomCommand, GridFollowsTheNewScale) {
  // At scale 1 the step is 100: lines 100 pixels apart, labelled in hundreds.
  RunKeys(Script(ZoomTo("1")).MouseMove(600, 300).Wait(SettleMs));
  Screen screen = CaptureScreen();
  for (int column : {19, 119, 219, 419, 519, 619}) EXPECT_EQ(screen.At(column, 100), 8) << column;
  EXPECT_EQ(screen.At(352, 100), 0);  // the old unit line is gone
  for (int row : {39, 139, 339, 439}) EXPECT_EQ(screen.At(150, row), 8) << row;
  EXPECT_TRUE(RegionMatchesText(screen, 421, 241, "100", 8));
  EXPECT_TRUE(RegionMatchesText(screen, 221, 241, "-100", 8));
  EXPECT_TRUE(RegionMatchesText(screen, 321, 141, "100", 8));
  EXPECT_TRUE(RegionMatchesText(screen, 321, 341, "-100", 8));
}

TEST(ZoomCommand, ScaleOfZeroOrBelowIsRefusedAndAskedAgain) {
  // Each refused value reopens the box; the last text is accepted.
  for (const char* refused : {"0", "0-1", "1/0", "0-0.5"}) {
    Script s = ZoomTo(refused);
    TypeIntoBox(s, "0.06");
    ViewState v = RunKeys(s);
    EXPECT_DOUBLE_EQ(v.scale, 0.06) << refused;
  }
  // Several refusals in a row.
  Script s = ZoomTo("0");
  TypeIntoBox(s, "0-2");
  TypeIntoBox(s, "0.5");
  EXPECT_DOUBLE_EQ(RunKeys(s).scale, 0.5);
}

TEST(ZoomCommand, RefusedScaleLeavesNoBoxBehind) {
  Script start;
  RunKeys(start);
  Screen before = CaptureScreen();
  Script s = ZoomTo("0");
  TypeIntoBox(s, "0.03");
  s.MouseMove(600, 300).Wait(SettleMs);
  RunKeys(s);
  Screen after = CaptureScreen();
  EXPECT_EQ(ScreenDifference(before, after), 0);
}

TEST(ViewBounds, ScaleStaysWithinItsDrawableRange) {
  // 70 presses of "+" would reach 0.03 / 1.5^70, 80 of "-" 0.03 * 1.5^80;
  // both stop at the bounds, and every redraw on the way completes.
  ViewState in = RunKeys(Script().Type(std::string(70, '+')).Extended(kScanRight));
  EXPECT_EQ(in.scale, MinViewScale);
  EXPECT_NEAR(PanStep, 1e-10, 1e-22);
  EXPECT_NEAR(in.x, 1e-10, 1e-22);
  ViewState out = RunKeys(Script().Type(std::string(80, '-')).Extended(kScanUp));
  EXPECT_EQ(out.scale, MaxViewScale);
  EXPECT_NEAR(PanStep, 1e14, 1);
  EXPECT_NEAR(out.y, 1e14, 1);
  // A typed scale below the range is brought into it (typed values are
  // at most 1999999999, the evaluator's limit, so always below the top).
  EXPECT_EQ(RunKeys(ZoomTo("0.00000000000001")).scale, MinViewScale);
  EXPECT_EQ(RunKeys(ZoomTo("100000000000000000000")).scale, 1999999999);
}

Script MoveTo(const std::string& x, const std::string& y) {
  Script s;
  ChooseMenu(s, MenuView, ItemMoveTo);
  TypeIntoBox(s, x);
  return TypeIntoBox(s, y);
}

TEST(MoveToCommand, CentresTheWindowAndKeepsTheScale) {
  ViewState v = RunKeys(Script(ZoomTo("0.05")).Type("").Wait(SettleMs));
  EXPECT_DOUBLE_EQ(v.scale, 0.05);
  v = RunKeys(MoveTo("100", "100"));
  Screen screen = CaptureScreen();
  EXPECT_EQ(v.x, 100);
  EXPECT_EQ(v.y, 100);
  EXPECT_DOUBLE_EQ(v.scale, 0.03);
  // Both axes and their labels have left the screen; the grid remains,
  // and the centre marks show where the centre lies.
  EXPECT_EQ(screen.At(319, 100), 8);
  EXPECT_EQ(screen.At(352, 100), 8);
  EXPECT_FALSE(RegionHasColour(screen, 353, 241, 384, 248, 8));  // no "1" label
  int axisPixels = 0;
  for (int y = 30; y < 460; y++)
    for (int x = 0; x < 640; x++)
      if (x != 320 && y != 239) axisPixels += screen.At(x, y) == 7;
  EXPECT_EQ(axisPixels, 0);
}

TEST(MoveToCommand, LabelsLeaveWithTheirAxis) {
  // Centre (0, 100): the x-axis lies 3333 rows below the screen and takes
  // the x labels with it; the y-axis stays on column 320 and its labels
  // show the world y of their lines, 100 on the centre row.
  RunKeys(MoveTo("0", "100").MouseMove(600, 300).Wait(SettleMs));
  Screen screen = CaptureScreen();
  EXPECT_EQ(screen.At(320, 100), 7);
  EXPECT_EQ(screen.At(320, 400), 7);
  EXPECT_TRUE(RegionMatchesText(screen, 321, 241, "100", 8));
  EXPECT_TRUE(RegionMatchesText(screen, 321, 208, "101", 8));
  EXPECT_TRUE(RegionMatchesText(screen, 321, 274, "99", 8));
  EXPECT_FALSE(RegionHasColour(screen, 354, 241, 380, 248, 8));  // no "1" of the x labels
  EXPECT_FALSE(RegionHasColour(screen, 288, 241, 310, 248, 8));  // no "-1"
  // No x-axis anywhere, but the dashed mark of the moved centre on row 239.
  int axisRow = 0, dashes = 0;
  for (int x = 0; x < 640; x++) {
    axisRow += screen.At(x, 238) == 7;
    dashes += screen.At(x, 239) == 7;
  }
  EXPECT_EQ(axisRow, 1);  // only the y-axis crosses row 238
  EXPECT_GT(dashes, 100);
  EXPECT_LT(dashes, 600);
}

TEST(MoveToCommand, ExpressionWithoutValueAsksAgain) {
  ViewState v = RunKeys(MoveTo("1/0", "2").Type("3").Enter());
  // "1/0" is asked again and answered with 2; then Y is 3.
  EXPECT_EQ(v.x, 2);
  EXPECT_EQ(v.y, 3);
}

TEST(MoveToCommand, HugeCentreStaysDrawable) {
  // The largest centre a box gives, at the smallest scale: every label and
  // pixel offset is far outside the 32-bit range of the pixel offsets.
  Script s = MoveTo("1999999999*1999999999", "0-1999999999");
  s.Type(std::string(70, '+')).Extended(kScanRight).Extended(kScanDown);
  ViewState v = RunKeys(s);
  EXPECT_EQ(v.x, 1999999999 + PanStep);
  EXPECT_EQ(v.y, -1999999999 - PanStep);
  EXPECT_EQ(v.scale, MinViewScale);
  Screen screen = CaptureScreen();
  EXPECT_EQ(screen.At(319, 100), 8);  // the grid is still drawn
}

TEST(Mapping, WorldAndScreenCoordinates) {
  RunHeadless(Script{}, [] {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    ResetView();
    EXPECT_EQ(ScreenColumn(0), 319);
    EXPECT_EQ(ScreenColumn(1), 352);
    EXPECT_EQ(ScreenColumn(-1), 286);
    EXPECT_EQ(ScreenRow(0), 239);
    EXPECT_EQ(ScreenRow(1), 206);
    EXPECT_EQ(ScreenRow(-1), 272);
    EXPECT_DOUBLE_EQ(WorldX(320), 0.015);
    EXPECT_DOUBLE_EQ(WorldY(240), -0.015);
    EXPECT_DOUBLE_EQ(WorldX(0), -9.585);
    // Pixels far outside the view are held at the limit, so a caller may
    // still add a few pixels; a value that is not a number maps to the centre.
    const real nan = std::numeric_limits<real>::quiet_NaN();
    EXPECT_EQ(ScreenColumn(1e300), PixelLimit);
    EXPECT_EQ(ScreenColumn(-1e300), -PixelLimit);
    EXPECT_EQ(ScreenRow(1e9), -PixelLimit);
    EXPECT_EQ(ScreenRow(-std::numeric_limits<real>::infinity()), PixelLimit);
    EXPECT_EQ(ScreenColumn(nan), 319);
    EXPECT_EQ(ScreenRow(nan), 239);
    EXPECT_EQ(OffsetPixel(5, 2.5), 8);
    EXPECT_EQ(OffsetPixel(5, -2.5), 2);
    // The scale is only ever stored within its range.
    StoreViewScale(0);
    StoreViewScale(-1);
    StoreViewScale(nan);
    EXPECT_EQ(ViewScale, 0.03);
    StoreViewScale(1e-30);
    EXPECT_EQ(ViewScale, MinViewScale);
    StoreViewScale(1e30);
    EXPECT_EQ(ViewScale, MaxViewScale);
    ResetView();
    CloseGraph();
  });
}

TEST(GridStep, SmallestPowerOfTenWithAtMostFiftyIntervals) {
  struct Case {
    real width, step;
  };
  const Case cases[] = {
      {19.17, 1}, {639, 100}, {50, 1}, {500, 10}, {6, 1}, {4, 0.1}, {0.4, 0.01}, {51, 10}, {6.39e-10, 1e-10},
      // Widths that cannot be drawn fall back to 1 instead of searching forever.
      {0, 1}, {-5, 1}, {std::numeric_limits<real>::infinity(), 1}, {std::numeric_limits<real>::quiet_NaN(), 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(GridStep(c.width) / c.step, 1, 1e-12) << c.width;
}

TEST(StraightLine, EndsOnOppositeScreenEdges) {
  RunHeadless(Script{}, [] {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    ResetView();
    struct Case {
      real k, b;
      int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {0, 1, 0, 206, 639, 206},       // flat: left and right edges
        {-0.5, 0, 0, 79, 639, 399},     // still flatter than 45 degrees
        {1, 0, 79, 479, 559, 0},        // 45 degrees: bottom and top edges
        {-1, 0, 79, 0, 559, 479},
    };
    int colour = 1;
    for (const Case& c : cases) {
      ClearDevice();
      DrawStraightLine(c.k, c.b, ++colour);
      EXPECT_EQ(GetPixel(c.x1, c.y1), colour) << c.k;
      EXPECT_EQ(GetPixel(c.x2, c.y2), colour) << c.k;
      int mx = (c.x1 + c.x2) / 2, my = (c.y1 + c.y2) / 2, near = 0;
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) near += GetPixel(mx + dx, my + dy) == colour;
      EXPECT_GT(near, 0) << c.k;
    }
    // Lines far away or not a number at all draw nothing visible and stay defined.
    ClearDevice();
    DrawStraightLine(0, 1e300, 9);
    DrawStraightLine(1e300, 1e300, 9);
    DrawStraightLine(std::numeric_limits<real>::quiet_NaN(), 0, 9);
    CloseGraph();
  });
}

TEST(ReadOut, RightClickShowsTheWorldPosition) {
  struct Case {
    Script before;
    int x, y;
    std::string text;
  };
  Case cases[] = {
      {Script(), 320, 240, "0.015;-0.015"},
      {Script().Extended(kScanRight).Wait(SettleMs), 320, 240, "1.015;-0.015"},
      {ZoomTo("1"), 320, 240, "0.5;-0.5"},
  };
  for (Case& c : cases) {
    Script s = c.before;
    s.Click(c.x, c.y, 1).Wait(SettleMs).Esc();
    RunPlotter(s);
    Screen screen = CaptureScreen();
    // The panel spans 439..634 x 20..40 and centres the text.
    int width = 8 * static_cast<int>(c.text.size());
    EXPECT_EQ(screen.At(439, 30), 7) << c.text;
    EXPECT_EQ(screen.At(634, 30), 7) << c.text;
    EXPECT_TRUE(RegionMatchesText(screen, 536 - width / 2, 26, c.text, 7)) << c.text;
  }
}

TEST(ReadOut, LeftAndRightInOnePassDrawTheReadOutFirst) {
  // Both buttons pressed on the Styles title: the read-out is drawn, then
  // the menu opens over it; a click outside closes the menu and gives the
  // read-out back.
  Script s;
  s.MouseMove(474, 10).MouseDown(1).MouseUp(1).MouseDown(0).MouseUp(0).Wait(SettleMs);
  s.Click(300, 300).Wait(SettleMs).Esc();
  RunResult r = RunPlotter(s);
  Screen screen = CaptureScreen();
  EXPECT_EQ(r.End, RunEnd::Exit);
  std::string text = RealToStr((474 - 319.5) * 0.03) + ";" + RealToStr((239.5 - 10) * 0.03);
  int width = 8 * static_cast<int>(text.size());
  EXPECT_TRUE(RegionMatchesText(screen, 536 - width / 2, 26, text, 7)) << text;
}

TEST(StatusLine, TextNamesTheKindOfTheCurrentFunction) {
  struct Case {
    int slot;
    std::string text, status;
  };
  const Case cases[] = {
      {0, "---", "f0(x) = ---"},
      {3, "sin(x)", "f3(x) = sin(x)"},
      {2, "x*x+y*y-4", "f2(x,y) = x*x+y*y-4"},
      {5, "cos(t);sin(t)", "M(cos(t);sin(t))"},
      {12, "t;y", "M(t;y)"},  // ";" is tested first
  };
  for (const Case& c : cases) {
    ResetFunctionList();
    FunctionTexts[c.slot] = c.text;
    CurrentFunction = c.slot;
    EXPECT_EQ(StatusText(), c.status);
  }
  ResetFunctionList();
}

TEST(StatusLine, DrawnWithTheSwatchOfTheCurrentSlot) {
  auto setup = WithFunctions({{3, "sin(x)"}});
  Script s;
  s.Esc();
  RunPlotter(s, setup);
  Screen screen = CaptureScreen();
  EXPECT_TRUE(RegionMatchesText(screen, 47, 468, "f3(x) = sin(x)", 7));
  EXPECT_EQ(screen.At(620, 472), 10);  // FunctionColours[3] in style 1
  // After a style change the swatch shows the slot's new colour.
  Script change;
  ChooseMenu(change, MenuStyles, ItemChangeStyle);
  change.Esc();
  RunPlotter(change, setup);
  Screen styled = CaptureScreen();
  EXPECT_EQ(styled.At(620, 472), 2);  // FunctionColours[3] in style 2
  EXPECT_TRUE(RegionMatchesText(styled, 47, 468, "f3(x) = sin(x)", 1));
}

}  // namespace
