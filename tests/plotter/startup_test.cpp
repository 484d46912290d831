// The start screen, the exit paths and the start-up state of the plotter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "plotter/plot/view.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/plot/colours.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"
#include "uikit/panels.h"

namespace {

class StartScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Script s;
    s.Esc();
    result_ = RunPlotter(s);
    screen_ = CaptureScreen();
  }
  static int At(int x, int y) { return screen_.At(x, y); }
  static RunResult result_;
  static Screen screen_;
};
RunResult StartScreen::result_;
Screen StartScreen::screen_;

TEST_F(StartScreen, EscEndsAtOnceWithExitCodeOne) {
  EXPECT_EQ(result_.End, RunEnd::Exit);
  EXPECT_EQ(result_.Code, 1);
  EXPECT_EQ(HeadlessWidth(), 640);
  EXPECT_EQ(HeadlessHeight(), 480);
}

TEST_F(StartScreen, BackgroundIsStyleOnePanelFill) {
  // Style 1 paints the screen black; points away from grid, labels and bars.
  for (auto [x, y] : {std::pair{100, 100}, {500, 300}, {200, 400}, {600, 60}}) EXPECT_EQ(At(x, y), 0) << x << "," << y;
}

TEST_F(StartScreen, AxesLieOnRow239AndColumn320) {
  for (int x : {5, 100, 250, 400, 600}) EXPECT_EQ(At(x, 239), 7) << x;
  for (int y : {40, 100, 200, 300, 450}) EXPECT_EQ(At(320, y), 7) << y;
}

TEST_F(StartScreen, GridLinesStandAt319PlusRoundedMultiples) {
  // Rows away from the axis, the labels, the menu bar and the status line.
  for (int k = -9; k <= 9; k++) {
    int column = 319 + Round(k / 0.03);
    for (int y : {60, 150, 350}) EXPECT_EQ(At(column, y), 8) << "k=" << k << " y=" << y;
  }
  for (int k = -7; k <= 6; k++) {
    int row = 239 + Round(k / 0.03);
    if (row <= 20 || row >= 465 || row == 239) continue;
    EXPECT_EQ(At(150, row), 8) << "k=" << k;
  }
  // Between grid lines the background shows.
  EXPECT_EQ(At(335, 100), 0);
  EXPECT_EQ(At(150, 255), 0);
}

TEST_F(StartScreen, GridLabelsRideAlongTheAxes) {
  // Labels are drawn in the grid colour two pixels right of and below
  // their line: the x labels on row 241 under the x-axis, the y labels in
  // column 321 right of the y-axis. Each shows the world value of its line.
  struct Label {
    int x, y;
    const char* text;
  };
  const Label labels[] = {
      {321, 241, "0"},                           // written by both loops
      {319 + Round(1 / 0.03) + 2, 241, "1"},     // 354
      {319 + Round(8 / 0.03) + 2, 241, "8"},     // 588
      {319 - Round(1 / 0.03) + 2, 241, "-1"},    // 288
      {319 - Round(9 / 0.03) + 2, 241, "-9"},    // 21
      {321, 239 - Round(1 / 0.03) + 2, "1"},     // 208: the upper label of i = 1
      {321, 239 - Round(6 / 0.03) + 2, "6"},     // 41
      {321, 239 + Round(1 / 0.03) + 2, "-1"},    // 274
      {321, 239 + Round(6 / 0.03) + 2, "-6"},    // 441
  };
  for (const Label& l : labels) EXPECT_TRUE(RegionMatchesText(screen_, l.x, l.y, l.text, 8)) << l.text << " at " << l.x << "," << l.y;
}

TEST_F(StartScreen, ArrowHeadsAndLetters) {
  // x-axis arrow head ends at the right edge on the axis row.
  EXPECT_EQ(At(638, 239), 7);
  EXPECT_EQ(At(628, 236), 7);
  EXPECT_EQ(At(628, 242), 7);
  // y-axis arrow head: tip at row 21, feet three columns aside at row 31.
  EXPECT_EQ(At(320, 21), 7);
  EXPECT_EQ(At(317, 31), 7);
  EXPECT_EQ(At(323, 31), 7);
  EXPECT_TRUE(RegionMatchesText(screen_, 324, 25, "Y", 7));
  EXPECT_TRUE(RegionMatchesText(screen_, 628, 227, "X", 7));
}

TEST_F(StartScreen, NoCentreMarksAtTheOrigin) {
  // Column 320 is the axis; row 239 the axis too. Nothing dashed elsewhere.
  EXPECT_EQ(At(321, 100), 0);
}

TEST_F(StartScreen, TheTwoButtons) {
  // "<" at 10..24 and ">" at 26..40 in the bottom 15 rows, framed in ink 7.
  EXPECT_EQ(At(10, 470), 7);
  EXPECT_EQ(At(24, 470), 7);
  EXPECT_EQ(At(26, 470), 7);
  EXPECT_EQ(At(40, 470), 7);
  EXPECT_EQ(At(17, 465), 7);
  EXPECT_TRUE(RegionMatchesText(screen_, 13, 468, "<", 7));
  EXPECT_TRUE(RegionMatchesText(screen_, 29, 468, ">", 7));
}

TEST_F(StartScreen, MenuTitlesAtTheirComputedPositions) {
  for (int m = 1; m <= 6; m++) {
    EXPECT_EQ(TitleLeft[m], EnglishTitleLeft(m)) << m;
    EXPECT_EQ(TitleRight[m], EnglishTitleRight(m)) << m;
    // Frame columns of the title panel, rows 3..17.
    EXPECT_EQ(At(TitleLeft[m], 10), 7) << m;
    EXPECT_EQ(At(TitleRight[m], 10), 7) << m;
    int width = 8 * static_cast<int>(std::string(EnglishTitle(m)).size());
    int textX = (TitleLeft[m] + TitleRight[m]) / 2 - width / 2;
    EXPECT_TRUE(RegionMatchesText(screen_, textX, 6, EnglishTitle(m), 7)) << m;
  }
  EXPECT_EQ(TitleRight[6], 512);
  // The bar itself: frame along rows 0 and 20.
  EXPECT_EQ(At(600, 0), 7);
  EXPECT_EQ(At(600, 20), 7);
  EXPECT_EQ(At(600, 10), 0);
}

TEST_F(StartScreen, StatusLineShowsThePlaceholder) {
  EXPECT_TRUE(RegionMatchesText(screen_, 47, 468, "f0(x) = ---", 7));
  // Frame in the grid colour, swatch in FunctionColours[0] (dark grey).
  EXPECT_EQ(At(42, 472), 8);
  EXPECT_EQ(At(625, 465), 8);
  EXPECT_EQ(At(620, 472), 8);
  // The swatch fills 616..623 x 468..476 and no more.
  EXPECT_TRUE(RegionHasColour(screen_, 616, 468, 616, 468, 8));
  EXPECT_TRUE(RegionHasColour(screen_, 623, 476, 623, 476, 8));
  EXPECT_FALSE(RegionHasColour(screen_, 615, 467, 615, 477, 8));
  EXPECT_FALSE(RegionHasColour(screen_, 624, 467, 624, 477, 8));
  EXPECT_FALSE(RegionHasColour(screen_, 616, 467, 623, 467, 8));
  EXPECT_FALSE(RegionHasColour(screen_, 616, 477, 623, 477, 8));
}

TEST_F(StartScreen, StartStateOfTheGlobals) {
  EXPECT_EQ(ViewScale, 0.03);
  EXPECT_EQ(ViewCentreX, 0);
  EXPECT_EQ(ViewCentreY, 0);
  EXPECT_EQ(PanStep, 1);
  EXPECT_EQ(Language, 1);
  EXPECT_EQ(CurrentStyle, 1);
  EXPECT_EQ(PanelFill, 0);
  EXPECT_EQ(PanelInk, 7);
  EXPECT_EQ(FunctionTexts[0], "---");
  EXPECT_EQ(FunctionCount, 0);
  EXPECT_EQ(ButtonCount, 2);
  EXPECT_EQ(MenuCount, 6);
  EXPECT_EQ(LastKey, 27);
  EXPECT_EQ(MenuItems[5][1], "a = 0");
  EXPECT_EQ(MenuItems[5][10], "t = 0");
  EXPECT_EQ(ItemCount[1], 6);
  EXPECT_EQ(ItemCount[4], 5);
  EXPECT_EQ(ItemCount[5], 10);
}

TEST(PlotterExit, EveryWayOutEndsWithCodeOne) {
  {
    Script s;
    ChooseMenu(s, MenuFunction, ItemExit);  // Function/Exit
    RunResult r = RunPlotter(s);
    EXPECT_EQ(r.End, RunEnd::Exit);
    EXPECT_EQ(r.Code, 1);
  }
  {
    Script s;
    s.Wait(10).CloseWindow();
    RunResult r = RunPlotter(s);
    EXPECT_EQ(r.End, RunEnd::Exit);
    EXPECT_EQ(r.Code, 1);
  }
  {
    // Typed keys before Esc do not stop the program; Esc does.
    Script s;
    s.Type("qz").Esc().Type("+");
    RunResult r = RunPlotter(s);
    EXPECT_EQ(r.End, RunEnd::Exit);
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(ViewScale, 0.03);  // the "+" after Esc was never read
  }
}

TEST(PlotterExit, NoScreenEndsAtOnceWithCodeOneAndNoText) {
  HeadlessOptions options;
  options.ScreenOpens = false;
  Script s;
  s.Type("x").Enter();  // never read: the program ends before its loop
  RunResult r = RunPlotter(s, {}, options);
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 1);
  EXPECT_EQ(r.Output, "");
  EXPECT_EQ(FunctionCount, 0);
}

TEST(PlotterExit, ClosingTheWindowInsideADialogEndsWithCodeOne) {
  Script s;
  ChooseMenu(s, MenuView, ItemZoom);  // View/Zoom: the input box waits for keys
  s.Type("12").Wait(10).CloseWindow();
  RunResult r = RunPlotter(s);
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 1);
  EXPECT_EQ(ViewScale, 0.03);
}

TEST(PlotterExit, CursorIsShownWhileTheLoopWaits) {
  Script s;
  s.Wait(20);
  RunResult r = RunPlotter(s);
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  EXPECT_EQ(HeadlessMouseShowCount(), 0);
}

}  // namespace
