// The wheel, the mouse drag and touch in the plotter's main loop: the view
// they leave as numbers and as pictures, the graphs they keep, and the
// keys that stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/expr.h"
#include "platform/input.h"
#include "plotter/plot/view.h"
#include "plotter/shell/board.h"
#include "tests/plotter/plotter_support.h"

namespace {

struct View {
  real CentreX, CentreY, Scale;
};

View ViewNow() { return {ViewCentreX, ViewCentreY, ViewScale}; }

// The picture a fresh program shows when it starts at a view with `text`
// in slot 1 (current) and, when `drawn`, Space draws it; `a` is the
// parameter a; `answers` answer the boxes Space opens (a parametric curve's).
Screen PictureAt(const View& v, const std::string& text, bool drawn, real a = 0,
                 const std::vector<std::string>& answers = {}) {
  PlotterStart start;
  start.ViewGiven = true;
  start.CentreX = v.CentreX;
  start.CentreY = v.CentreY;
  start.Scale = v.Scale;
  Script s;
  s.Wait(5);
  if (drawn) s.Type(" ").Wait(SettleMs);
  Answer(s, answers);
  s.Wait(3000).Esc();
  RunHeadless(s, [&] {
    ResetPlotter();
    SetFunctions({{1, text}});
    ParamValues[1] = a;
    PlotterMainOnState(start);
  });
  return CaptureScreen();
}

// Space draws the current function, then the gesture, then Esc.
Script AfterSpace(const std::function<void(Script&)>& gesture) {
  Script s;
  s.Wait(5).Type(" ").Wait(SettleMs);
  gesture(s);
  s.Wait(SettleMs).Esc();
  return s;
}

TEST(Wheel, ZoomsByTheKeysFactorAboutThePointer) {
  struct Case {
    int x, y;
    int hundredths;  // the wheel's turn: 100 a notch, > 0 up
    View expected;
  };
  const Case cases[] = {
      {420, 200, 100, {1.005, 0.395, 0.02}},             // one notch up: in
      {420, 200, -100, {-1.5075, -0.5925, 0.045}},       // one notch down: out
      {319, 239, 200, {-0.015 + 0.5 * 0.03 / 2.25, 0.015 - 0.5 * 0.03 / 2.25, 0.03 / 1.5 / 1.5}},
      {100, 400, 120, {-2.195, -1.605, 0.02}},           // a browser's 120 pixels are a notch
      {420, 200, 30, {0, 0, 0.03}},                      // smooth scrolling short of a notch
  };
  for (const Case& c : cases) {
    Script s;
    s.Wait(5).MouseMove(c.x, c.y).Wait(SettleMs).Scroll(c.hundredths).Wait(SettleMs).Esc();
    RunPlotter(s);
    EXPECT_NEAR(ViewCentreX, c.expected.CentreX, 1e-6 * ViewScale) << c.x << "," << c.y << " " << c.hundredths;
    EXPECT_NEAR(ViewCentreY, c.expected.CentreY, 1e-6 * ViewScale) << c.x << "," << c.y << " " << c.hundredths;
    EXPECT_DOUBLE_EQ(ViewScale, c.expected.Scale) << c.x << "," << c.y << " " << c.hundredths;
  }
}

TEST(Wheel, TurnedWhileADialogIsOpenZoomsNothing) {
  // View/Zoom's box is open while the wheel turns; Enter keeps the scale.
  Script s;
  ChooseMenu(s.Wait(5), MenuView, ItemZoom);
  s.MouseMove(420, 200).Wait(SettleMs).Wheel(2).Wait(SettleMs).Enter().Wait(SettleMs * 3).Esc();
  RunPlotter(s);
  EXPECT_DOUBLE_EQ(ViewScale, 0.03);
  EXPECT_EQ(ViewCentreX, 0);
}

TEST(Wheel, SmoothScrollingAddsUpToNotches) {
  Script s;
  s.Wait(5).MouseMove(420, 200).Wait(SettleMs);
  for (int i = 0; i < 4; i++) s.Scroll(25).Wait(SettleMs);
  s.Esc();
  RunPlotter(s);
  EXPECT_DOUBLE_EQ(ViewScale, 0.02);
  EXPECT_NEAR(ViewCentreX, 1.005, 1e-6 * ViewScale);
}

TEST(Wheel, TheWorldPointUnderThePointerStaysThere) {
  for (int notches : {1, -1, 3, -3}) {
    Script s;
    s.Wait(5).MouseMove(500, 100).Wait(SettleMs).Wheel(notches).Wait(SettleMs).Esc();
    RunPlotter(s);
    // At the start view pixel (500, 100) is world (180.5 * 0.03, 139.5 * 0.03).
    EXPECT_NEAR(WorldX(500), 180.5 * 0.03, 1e-6 * ViewScale) << notches;
    EXPECT_NEAR(WorldY(100), 139.5 * 0.03, 1e-6 * ViewScale) << notches;
  }
}

TEST(Wheel, KeepsTheGraphsAndCurvesThePictureShowed) {
  // One notch up at (420, 200), with a graph shown: the picture is the
  // fresh picture of the new view with that graph drawn.
  const View after{1.005, 0.395, 0.02};
  for (const std::string text : {"sin(x)", "cos(t);sin(t)"}) {
    Script s = AfterSpace([](Script& g) { g.MouseMove(420, 200).Wait(SettleMs).Wheel(1); });
    if (text.find(';') != std::string::npos) {
      // The curve's range and steps, asked before it is drawn: the defaults.
      s = Script{};
      s.Wait(5).Type(" ").Wait(SettleMs);
      Answer(s, {"", "", ""});
      // The curve is drawn by then: a wheel turned while it draws is dropped.
      s.Wait(3000).MouseMove(420, 200).Wait(SettleMs).Wheel(1).Wait(3000).Esc();
    }
    RunPlotter(s, WithFunction(text));
    const Screen zoomed = CaptureScreen();
    ASSERT_EQ(Board.Curves.size(), 1u) << text;
    // The very reals that --view 1.005,0.395,0.02 gives, so the pictures match.
    EXPECT_EQ(ViewCentreX, after.CentreX);
    EXPECT_EQ(ViewCentreY, after.CentreY);
    EXPECT_EQ(ViewScale, after.Scale);
    const bool parametric = text.find(';') != std::string::npos;
    const std::vector<std::string> answers = parametric ? std::vector<std::string>{"", "", ""} : std::vector<std::string>{};
    EXPECT_EQ(ScreenDifference(zoomed, PictureAt(after, text, true, 0, answers)), 0) << text;
    // And the curve is there at all.
    EXPECT_GT(CountColour(zoomed, 0, 21, 639, 464, Board.Curves[0].Colour), 200) << text;
  }
}

TEST(Wheel, DrawsAgainWithTheParameterValuesEachCurveWasDrawnWith) {
  Script s = AfterSpace([](Script& g) { g.MouseMove(420, 200).Wait(SettleMs).Wheel(1); });
  RunPlotter(s, [] {
    SetFunctions({{1, "a*x"}});
    ParamValues[1] = 2;
  });
  const Screen zoomed = CaptureScreen();
  // The same program at the new view drawn afresh with a = 2.
  EXPECT_EQ(ScreenDifference(zoomed, PictureAt({1.005, 0.395, 0.02}, "a*x", true, 2)), 0);
}

TEST(Keys, ZoomAndPanStillDrawNoGraph) {
  // The design's keys and the View menu redraw axes and grid only.
  for (const std::string& keys : std::vector<std::string>{"+", "-", std::string{char(0), char(0x4D)}}) {
    Script s = AfterSpace([&](Script& g) { g.Type(keys); });
    RunPlotter(s, WithFunction("sin(x)"));
    const Screen after = CaptureScreen();
    const View v = ViewNow();
    EXPECT_TRUE(Board.Curves.empty());
    EXPECT_EQ(ScreenDifference(after, PictureAt(v, "sin(x)", false)), 0) << keys;
  }
}

TEST(Drag, TheWorldPointUnderThePressFollowsThePointer) {
  struct Case {
    int x0, y0, x1, y1, moves;
    real centreX, centreY;
  };
  const Case cases[] = {
      {400, 300, 300, 250, 1, 3, -1.5},
      {400, 300, 300, 250, 7, 3, -1.5},      // the way between does not matter
      {200, 100, 203, 100, 1, -0.09, 0},     // 3 pixels is a drag
      {200, 100, 202, 98, 1, 0, 0},          // less is a click: nothing happens
      {200, 100, 200, 100, 1, 0, 0},
      {400, 300, 420, 300, 4, -0.6, 0},
  };
  for (const Case& c : cases) {
    Script s;
    s.Wait(5).Drag(c.x0, c.y0, c.x1, c.y1, c.moves).Wait(SettleMs).Esc();
    RunPlotter(s);
    EXPECT_NEAR(ViewCentreX, c.centreX, 1e-6 * ViewScale) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    EXPECT_NEAR(ViewCentreY, c.centreY, 1e-6 * ViewScale) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    EXPECT_DOUBLE_EQ(ViewScale, 0.03);
  }
}

TEST(Drag, LeavesThePictureOfTheReleasePointWithTheGraphs) {
  Script s = AfterSpace([](Script& g) { g.Drag(400, 300, 300, 250, 5); });
  RunPlotter(s, WithFunction("sqr(x,2)/4"));
  const Screen dragged = CaptureScreen();
  EXPECT_EQ(ScreenDifference(dragged, PictureAt({3, -1.5, 0.03}, "sqr(x,2)/4", true)), 0);
}

TEST(Drag, ElsewhereThanTheCoordinateAreaIsNoPan) {
  // From a button, and from the menu bar (a title opens its menu, which the
  // next Esc closes).
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{17, 472}, {EnglishTitleCentre(2), 10}, {600, 5}}) {
    Script s;
    s.Wait(5).Drag(x, y, x - 100, y - 50).Wait(3000).Esc().Wait(SettleMs).Esc();
    RunPlotter(s);
    EXPECT_EQ(ViewCentreX, 0) << x << "," << y;
    EXPECT_EQ(ViewCentreY, 0) << x << "," << y;
  }
}

TEST(Drag, TheWheelDuringADragZoomsAboutThePointer) {
  Script s;
  s.Wait(5).MouseMove(400, 300).MouseDown().Wait(1).MouseMove(300, 250).Wait(SettleMs);
  s.Wheel(1).Wait(SettleMs).MouseUp().Wait(SettleMs).Esc();
  RunPlotter(s);
  // The pan to (3, -1.5), then one notch in about (300, 250).
  const real wx = (300 - 319.5) * 0.03 + 3, wy = (239.5 - 250) * 0.03 - 1.5;
  EXPECT_DOUBLE_EQ(ViewScale, 0.02);
  EXPECT_NEAR(ViewCentreX, wx - (300 - 319.5) * 0.02, 1e-6 * ViewScale);
  EXPECT_NEAR(ViewCentreY, wy - (239.5 - 250) * 0.02, 1e-6 * ViewScale);
}

TEST(Touch, ATapIsALeftClick) {
  // A tap on a title opens its menu, a tap on an item chooses it: View,
  // Move To, then the two boxes.
  Script s;
  s.Wait(5).Tap(EnglishTitleCentre(2), 10).Wait(SettleMs);
  s.Tap(EnglishTitleLeft(2) + 20, MenuItemRow(ItemMoveTo)).Wait(SettleMs);
  TypeIntoBox(s, "3");
  TypeIntoBox(s, "2");
  s.Esc();
  RunPlotter(s);
  EXPECT_EQ(ViewCentreX, 3);
  EXPECT_EQ(ViewCentreY, 2);
}

TEST(Touch, AFingerHeldStillIsARightClick) {
  // What a right click at (320, 240) shows in the read-out's place, and
  // what is there without one.
  const auto readOutArea = [] { return CaptureRect(GetMaxX() - 200, 20, GetMaxX() - 5, 40); };
  Script right;
  right.Wait(5).Click(320, 240, 1).Wait(SettleMs).Esc();
  RunPlotter(right);
  const Screen readOut = readOutArea();
  Script none;
  none.Wait(5).Esc();
  RunPlotter(none);
  const Screen empty = readOutArea();
  ASSERT_GT(ScreenDifference(readOut, empty), 0);
  for (unsigned held : {80u, 300u, 499u, 520u, 900u}) {
    Script s;
    // A finger may shake a little and still be held.
    s.Wait(5).TouchDown(4, 320, 240).Wait(held / 2).TouchMove(4, 322, 239).Wait(held - held / 2);
    s.TouchUp(4, 321, 240).Wait(SettleMs).Esc();
    RunPlotter(s);
    EXPECT_EQ(ScreenDifference(readOutArea(), held >= kTouchHoldMs ? readOut : empty), 0) << held;
    EXPECT_EQ(ViewCentreX, 0) << held;
  }
}

TEST(Touch, OneFingerPansAsTheMouseDrags) {
  Script s;
  s.Wait(5).TouchDown(1, 400, 300).Wait(5);
  for (int i = 1; i <= 10; i++) s.TouchMove(1, 400 - 10 * i, 300 - 5 * i).Wait(2);
  s.TouchUp(1, 300, 250).Wait(SettleMs).Esc();
  RunPlotter(s);
  EXPECT_NEAR(ViewCentreX, 3, 1e-6 * ViewScale);
  EXPECT_NEAR(ViewCentreY, -1.5, 1e-6 * ViewScale);
  EXPECT_DOUBLE_EQ(ViewScale, 0.03);
}

TEST(Touch, TwoFingersZoomInSteps) {
  struct Case {
    int spreadTo;  // the fingers' distance at the end, from 100 pixels
    real scale;
  };
  const Case cases[] = {{140, 0.03}, {150, 0.02}, {230, 0.02 / 1.5}, {66, 0.045}};
  for (const Case& c : cases) {
    // About the centre (320, 240), which stays where it is.
    Script s;
    s.Wait(5).TouchDown(1, 270, 240).Wait(2).TouchDown(2, 370, 240).Wait(5);
    for (int i = 1; i <= 8; i++) {
      const int half = 50 + (c.spreadTo / 2 - 50) * i / 8;
      s.TouchMove(1, 320 - half, 240).TouchMove(2, 320 + half, 240).Wait(5);
    }
    s.TouchUp(1, 320 - c.spreadTo / 2, 240).Wait(2).TouchUp(2, 320 + c.spreadTo / 2, 240).Wait(SettleMs).Esc();
    RunPlotter(s);
    EXPECT_DOUBLE_EQ(ViewScale, c.scale) << c.spreadTo;
    // The world point at the centre stays under it: (0.015, -0.015).
    EXPECT_NEAR(WorldX(320), 0.015, 1e-6 * ViewScale) << c.spreadTo;
    EXPECT_NEAR(WorldY(240), -0.015, 1e-6 * ViewScale) << c.spreadTo;
  }
}

TEST(Touch, TwoFingersPanWithTheirCentre) {
  Script s;
  s.Wait(5).TouchDown(1, 350, 300).Wait(2).TouchDown(2, 450, 300).Wait(5);
  for (int i = 1; i <= 5; i++) s.TouchMove(1, 350 - 20 * i, 300 - 10 * i).TouchMove(2, 450 - 20 * i, 300 - 10 * i).Wait(5);
  s.TouchUp(1, 250, 250).TouchUp(2, 350, 250).Wait(SettleMs).Esc();
  RunPlotter(s);
  EXPECT_NEAR(ViewCentreX, 3, 1e-6 * ViewScale);
  EXPECT_NEAR(ViewCentreY, -1.5, 1e-6 * ViewScale);
}

}  // namespace
