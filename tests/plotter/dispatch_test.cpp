// The command table reached from the menus, the shortcut keys and the two
// arrow buttons, with the preconditions that make commands do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crt.h"
#include "plotter/shell/dispatch.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/messages.h"
#include "uikit/panels.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"

namespace {


TEST(ShortcutKeys, ReachTheCommandTable) {
  struct Case {
    const char* name;
    Script keys;
    int count, current;
  };
  Case cases[] = {
      {"c copies", Script().Type("c"), 3, 3},
      {"C copies", Script().Type("C"), 3, 3},
      {"F9 copies", Script().Extended(kScanF9), 3, 3},
      {"Del deletes", Script().Extended(kScanDel), 1, 2},
      {"S deletes", Script().Type("S"), 1, 2},
      {"PgUp selects the next", Script().Extended(kScanPgUp), 2, 2},
      {"I selects the next", Script().Type("I"), 2, 2},
      {"PgDn selects the previous", Script().Extended(kScanPgDn), 2, 2},
      {"Q selects the previous", Script().Type("Q"), 2, 2},
      {"lower-case letters are no keys", Script().Type("sqihmkpg"), 2, 1},
  };
  for (Case& c : cases) {
    Script s = c.keys;
    s.Esc();
    RunResult r = RunPlotter(s, WithFunctions({{1, "x"}, {2, "x*x"}}));
    EXPECT_EQ(r.End, RunEnd::Exit) << c.name;
    EXPECT_EQ(FunctionCount, c.count) << c.name;
    EXPECT_EQ(CurrentFunction, c.current) << c.name;
  }
}

// Pixels of the colour between the menu bar and the status line.
int CountBetweenBars(const Screen& s, int colour) { return CountColour(s, 0, 45, 639, 459, colour); }

TEST(ShortcutKeys, SpaceDrawsTheGraphAndEnterRefreshes) {
  // y = x in slot 1 is drawn white (style 1); a refresh clears it again.
  RunPlotter(Script().Type(" ").Esc(), WithFunctions({{1, "x"}}));
  Screen drawn = CaptureScreen();
  EXPECT_GT(CountBetweenBars(drawn, 15), 300);
  RunPlotter(Script().Type(" ").Enter().Esc(), WithFunctions({{1, "x"}}));
  Screen refreshed = CaptureScreen();
  EXPECT_EQ(CountBetweenBars(refreshed, 15), 0);
  // View/Show function does the same as Space.
  Script menu;
  ChooseMenu(menu, MenuView, ItemShowFunction);
  RunPlotter(menu.Esc(), WithFunctions({{1, "x"}}));
  EXPECT_EQ(ScreenDifference(CaptureScreen(), drawn), 0);
}

Screen StartScreen() {
  RunPlotter(Script().Esc());
  return CaptureScreen();
}

// Rows below the bar only: the mouse's resting place decides the bar.
int DifferenceBelowBar(const Screen& a, const Screen& b) {
  int n = 0;
  for (int y = 21; y < a.Height(); y++)
    for (int x = 0; x < a.Width(); x++) n += a.At(x, y) != b.At(x, y);
  return n;
}

TEST(CommandTable, FunctionCommandsDoNothingWithAnEmptyList) {
  const Screen start = StartScreen();
  const std::pair<int, int> choices[] = {
      {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2},
      {4, 3}, {4, 4}, {4, 5}, {5, 1}, {5, 5}, {5, 10}, {1, 7}, {6, 3},
  };
  for (auto [menu, item] : choices) {
    Script s;
    ChooseMenu(s, menu, item);
    s.MouseMove(600, 300).Wait(SettleMs).Esc();
    RunResult r = RunPlotter(s);
    EXPECT_EQ(r.End, RunEnd::Exit) << menu << "/" << item;
    EXPECT_EQ(FunctionCount, 0) << menu << "/" << item;
    EXPECT_EQ(DifferenceBelowBar(start, CaptureScreen()), 0) << menu << "/" << item;
  }
}

TEST(CommandTable, IntegralAndResearchIgnoreCurvesThatAreNoFunctionOfX) {
  // An implicit or parametric current text: menus 3 and 4 open nothing and
  // draw nothing, so the Esc that follows ends the program.
  for (const char* text : {"x*x+y*y-1", "cos(t);sin(t)", "t;y"}) {
    RunPlotter(Script().Esc(), WithFunctions({{1, text}}));
    const Screen start = CaptureScreen();
    for (auto [menu, item] : {std::pair{3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}}) {
      Script s;
      ChooseMenu(s, menu, item);
      s.MouseMove(600, 300).Wait(SettleMs).Esc();
      RunResult r = RunPlotter(s, WithFunctions({{1, text}}));
      EXPECT_EQ(r.End, RunEnd::Exit) << text << " " << menu << "/" << item;
      EXPECT_EQ(DifferenceBelowBar(start, CaptureScreen()), 0) << text << " " << menu << "/" << item;
    }
  }
}

TEST(CommandTable, FullListRefusesCreateAndCopy) {
  std::vector<std::pair<int, std::string>> twenty;
  for (int i = 1; i <= 20; i++) twenty.push_back({i, "x+" + std::to_string(i)});
  for (int item : {1, 4}) {
    Script s;
    ChooseMenu(s, MenuFunction, item);
    s.Esc();
    RunResult r = RunPlotter(s, WithFunctions(twenty));
    EXPECT_EQ(r.End, RunEnd::Exit) << item;  // no box opened to swallow the Esc
    EXPECT_EQ(FunctionCount, 20) << item;
  }
  RunResult r = RunPlotter(Script().Type("c").Esc(), WithFunctions(twenty));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(FunctionCount, 20);
}

TEST(CommandTable, PlainTextsOnly) {
  EXPECT_TRUE(IsPlainText("sin(x)"));
  EXPECT_TRUE(IsPlainText(""));
  EXPECT_FALSE(IsPlainText("x*x+y*y-4"));
  EXPECT_FALSE(IsPlainText("cos(t);sin(t)"));
  EXPECT_FALSE(IsPlainText("y"));
}

TEST(CommandTable, EveryChoiceOutsideTheTableDoesNothing) {
  RunResult r = RunHeadless(Script{}, [] {
    ResetPlotter();
    for (int menu = -1; menu <= 8; menu++)
      for (int item : {-1, 0, 11, 21}) Dispatch(menu, item);
    Dispatch(1, 0);
    Dispatch(6, 0);
  });
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 0);  // returned without drawing or ending the program
}

TEST(CommandTable, IntegralResultPanelGrowsToItsText) {
  RunHeadless(Script{}, [] {
    ResetPlotter();
    StartGraphics();
    FillMessages();
    FillStyleTable();
    SetStyle(1);
    Language = 3;
    ShowIntegralResult(2.5);
    EXPECT_EQ(HeadlessMouseShowCount(), -1);  // hides and shows in pairs
  });
  Screen screen = CaptureScreen();
  // "Integral raven 2.5" is 144 pixels: the panel spans 5..155 x 20..40.
  EXPECT_EQ(screen.At(5, 30), 7);
  EXPECT_EQ(screen.At(155, 30), 7);
  EXPECT_EQ(screen.At(156, 30), 0);
  EXPECT_TRUE(RegionMatchesText(screen, 80 - 72, 26, "Integral raven 2.5", 7));
}

TEST(ArrowButtons, SelectThePreviousAndNextFunction) {
  struct Case {
    int x;
    std::vector<std::pair<int, std::string>> slots;
    int current;
  };
  const Case cases[] = {
      {17, {{2, "x"}, {5, "x*x"}, {9, "x+1"}}, 9},  // "<" from slot 2 wraps to 9
      {33, {{2, "x"}, {5, "x*x"}, {9, "x+1"}}, 5},  // ">" from slot 2
      {24, {{2, "x"}, {5, "x*x"}}, 5},              // right edge of "<" counts
      {25, {{2, "x"}, {5, "x*x"}}, 2},              // between the buttons: nothing
      {17, {{4, "x"}}, 4},                          // one function: nothing to step to
      {33, {}, 0},
  };
  for (const Case& c : cases) {
    Script s;
    s.Click(c.x, 472).Wait(2000).Esc();
    RunResult r = RunPlotter(s, WithFunctions(c.slots));
    EXPECT_EQ(r.End, RunEnd::Exit) << c.x;
    EXPECT_EQ(CurrentFunction, c.current) << c.x;
  }
}

TEST(ArrowButtons, HoverHighlightsAButton) {
  RunPlotter(Script().MouseMove(33, 472).Wait(SettleMs).Esc());
  Screen screen = CaptureScreen();
  EXPECT_EQ(screen.At(28, 467), 8);   // hover fill of ">"
  EXPECT_EQ(screen.At(26, 472), 14);  // hover ink frame
  EXPECT_EQ(screen.At(12, 467), 0);   // "<" normal
}

}  // namespace
