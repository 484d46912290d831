// The menu bar: hover highlight, pulling menus down, choosing items with
// the offset highlight rows, and the clicks that choose nothing.
#include <gtest/gtest.h>

#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"

namespace {

// Title m is in hover colours: dark grey fill (8) inside, yellow frame (14).
bool TitleHovered(const Screen& s, int m) {
  return s.At(EnglishTitleLeft(m) + 2, 5) == 8 && s.At(EnglishTitleLeft(m), 10) == 14;
}
bool TitleNormal(const Screen& s, int m) {
  return s.At(EnglishTitleLeft(m) + 2, 5) == 0 && s.At(EnglishTitleLeft(m), 10) == 7;
}

Screen StartScreenPixels() {
  Script s;
  s.Esc();
  RunPlotter(s);
  return CaptureScreen();
}

TEST(MenuHover, TitleUnderTheMouseIsHighlightedAndGapsKeepIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> moves;
    int hovered;  // expected HoveredTitle
  };
  const int gap12 = EnglishTitleRight(1) + 5;
  const std::vector<Case> cases = {
      {"on title 2", {{EnglishTitleCentre(2), 10}}, 2},
      {"title 1 then gap", {{EnglishTitleCentre(1), 10}, {gap12, 10}}, 1},
      {"title 1 then left edge of 2", {{EnglishTitleCentre(1), 10}, {EnglishTitleLeft(2), 10}}, 1},
      {"title 3 then below the bar", {{EnglishTitleCentre(3), 10}, {EnglishTitleCentre(3), 21}}, 0},
      {"title 3 then left of the bar", {{EnglishTitleCentre(3), 10}, {9, 10}}, 0},
      {"title 3 then x = 10, inside the bar", {{EnglishTitleCentre(3), 10}, {10, 10}}, 3},
      {"title 6 then right of it", {{EnglishTitleCentre(6), 10}, {EnglishTitleRight(6) + 1, 10}}, 0},
      {"title 6 right edge", {{EnglishTitleRight(6), 20}}, 6},
      {"title 1 then 4", {{EnglishTitleCentre(1), 10}, {EnglishTitleCentre(4), 10}}, 4},
  };
  for (const Case& c : cases) {
    Script s;
    for (auto [x, y] : c.moves) s.MouseMove(x, y).Wait(SettleMs);
    s.Esc();
    RunResult r = RunPlotter(s);
    Screen screen = CaptureScreen();
    EXPECT_EQ(r.End, RunEnd::Exit) << c.name;
    EXPECT_EQ(HoveredTitle, c.hovered) << c.name;
    for (int m = 1; m <= 6; m++) {
      if (m == c.hovered)
        EXPECT_TRUE(TitleHovered(screen, m)) << c.name << " title " << m;
      else
        EXPECT_TRUE(TitleNormal(screen, m)) << c.name << " title " << m;
    }
  }
}

TEST(MenuHover, RedrawLeavesTheBarNormalUntilTheMouseMovesOn) {
  // Enter (refresh) redraws the bar in normal colours; HoveredTitle still
  // names title 2, so resting on it does not highlight it again.
  Script s;
  s.MouseMove(EnglishTitleCentre(2), 10).Wait(SettleMs).Enter().Wait(SettleMs).Esc();
  RunPlotter(s);
  Screen screen = CaptureScreen();
  EXPECT_EQ(HoveredTitle, 2);
  EXPECT_TRUE(TitleNormal(screen, 2));
}

// Runs a click on a title, then a click at (x, y) in the open menu, then
// Esc; returns the language and style the choice left.
struct Outcome {
  RunEnd end;
  int language;
  int style;
};
Outcome ClickStylesMenuAt(int x, int y, bool moveFirst = true) {
  Script s;
  s.Click(EnglishTitleCentre(6), 10).Wait(SettleMs);
  if (moveFirst) s.MouseMove(x, y).Wait(SettleMs);
  s.Click(x, y).Wait(SettleMs).Esc();
  RunResult r = RunPlotter(s);
  return {r.End, Language, CurrentStyle};
}

TEST(PullDownMenu, HighlightRowsAreOffsetFromTheDrawnRows) {
  // The Styles menu opens at (454, 20): rows of 18 pixels, items drawn at
  // y 25..43 and 43..61; item i is chosen while MouseY - 20 lies in
  // 18i - 9 .. 18i + 8.
  const int x = EnglishTitleLeft(6) + 30;
  struct Case {
    int y;
    int language;
    int style;
  };
  const Case cases[] = {
      {25, 1, 1},  // top of item 1's panel: no highlight yet
      {28, 1, 1},  // still the 4 blank pixels
      {29, 2, 1},  // 18 - 9: item 1
      {44, 2, 1},  // inside item 2's drawn panel, still item 1
      {46, 2, 1},  // 18 + 8
      {47, 1, 2},  // 36 - 9: item 2
      {61, 1, 2},  // the lowest row that reacts
      {62, 1, 1},  // below the reacting area
      {19, 1, 1},  // above the menu
  };
  for (const Case& c : cases) {
    Outcome o = ClickStylesMenuAt(x, c.y);
    EXPECT_EQ(o.end, RunEnd::Exit) << c.y;
    EXPECT_EQ(o.language, c.language) << "y=" << c.y;
    EXPECT_EQ(o.style, c.style) << "y=" << c.y;
  }
}

TEST(PullDownMenu, HorizontalExtentIncludesBothEdges) {
  // The menu is as wide as its widest item + 17: "Change language" is 120
  // pixels, so the menu spans x = 454 .. 591.
  const int left = EnglishTitleLeft(6);
  EXPECT_EQ(ClickStylesMenuAt(left, 35).language, 2);
  EXPECT_EQ(ClickStylesMenuAt(left + 137, 35).language, 2);
  EXPECT_EQ(ClickStylesMenuAt(left + 138, 35).language, 1);
  EXPECT_EQ(ClickStylesMenuAt(left - 1, 35).language, 1);
}

TEST(PullDownMenu, ClickOutsideTheOpenMenuChoosesNothingAndRestoresTheScreen) {
  Screen before = StartScreenPixels();
  for (auto [x, y] : {std::pair{300, 300}, {EnglishTitleCentre(2), 10}, {EnglishTitleCentre(6), 10}}) {
    Outcome o = ClickStylesMenuAt(x, y);
    Screen after = CaptureScreen();
    EXPECT_EQ(o.end, RunEnd::Exit);
    EXPECT_EQ(o.language, 1);
    EXPECT_EQ(o.style, 1);
    // The bar shows the highlight of wherever the mouse now rests;
    // everything below it is exactly the start screen again.
    EXPECT_EQ(HoveredTitle, y <= 20 ? (x < 300 ? 2 : 6) : 0) << x;
    int diff = 0;
    for (int yy = 21; yy < 480; yy++)
      for (int xx = 0; xx < 640; xx++) diff += before.At(xx, yy) != after.At(xx, yy);
    EXPECT_EQ(diff, 0) << x << "," << y;
  }
}

TEST(PullDownMenu, OpenMenuIsDrawnAndItemHighlighted) {
  // Open View, rest on item 3 ("Zoom"); the run ends while the menu waits.
  Script s;
  s.Click(EnglishTitleCentre(2), 10).Wait(SettleMs).MouseMove(EnglishTitleLeft(2) + 20, MenuItemRow(3)).Wait(SettleMs);
  RunResult r = RunPlotter(s);
  Screen screen = CaptureScreen();
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  EXPECT_EQ(HeadlessMouseShowCount(), 0);  // read before a reference rendering resets it
  const int x = EnglishTitleLeft(2);
  // "Show function" is 104 pixels: the menu is 121 wide and 4 * 18 + 10 high.
  EXPECT_EQ(screen.At(x, 50), 7);
  EXPECT_EQ(screen.At(x + 121, 50), 7);
  EXPECT_EQ(screen.At(x + 60, 20 + 82), 7);
  EXPECT_EQ(screen.At(x + 60, 20 + 83), 0);
  // Item 3's panel (rows 61..79) in hover colours, item 2 normal.
  EXPECT_EQ(screen.At(x + 4, 63), 8);
  EXPECT_EQ(screen.At(x + 2, 70), 14);
  EXPECT_EQ(screen.At(x + 4, 50), 0);
  EXPECT_TRUE(RegionMatchesText(screen, x + 60 - 16, 66, "Zoom", 14));
  EXPECT_TRUE(RegionMatchesText(screen, x + 60 - 52, 30, "Show function", 7));
}

TEST(PullDownMenu, MovingOffTheMenuRemovesTheHighlight) {
  Script s;
  s.Click(EnglishTitleCentre(2), 10).Wait(SettleMs).MouseMove(EnglishTitleLeft(2) + 20, MenuItemRow(3)).Wait(SettleMs);
  s.MouseMove(400, 300).Wait(SettleMs);
  RunPlotter(s);
  Screen screen = CaptureScreen();
  EXPECT_EQ(screen.At(EnglishTitleLeft(2) + 4, 63), 0);
  EXPECT_EQ(screen.At(EnglishTitleLeft(2) + 2, 70), 7);
}

TEST(MenuClick, ClicksThatAreNoMenuClick) {
  // None of these opens a menu, so the Esc typed after it ends the program
  // (an open menu would wait for a click and leave Esc in the buffer).
  const std::pair<int, int> points[] = {
      {EnglishTitleRight(1) + 1, 10},  // gap after title 1
      {EnglishTitleLeft(2), 10},       // left edge column of title 2
      {EnglishTitleLeft(1), 10},       // x = 10, the left edge of title 1
      {9, 10},                         // left of the bar
      {EnglishTitleRight(6) + 1, 10},  // right of the last title
      {EnglishTitleCentre(2), 21},     // below the bar
      {300, 300},                      // the coordinate window
  };
  for (auto [x, y] : points) {
    Script s;
    s.Click(x, y).Wait(SettleMs).Esc();
    RunResult r = RunPlotter(s);
    EXPECT_EQ(r.End, RunEnd::Exit) << x << "," << y;
    EXPECT_EQ(ChosenMenu, 0) << x << "," << y;
  }
}

TEST(MenuClick, EdgesThatOpenAMenu) {
  // One column right of a left edge, and the right edge itself, open the
  // title's menu; the run then waits for the menu click.
  for (auto [x, m] : {std::pair{EnglishTitleLeft(2) + 1, 2}, {EnglishTitleRight(1), 1}, {EnglishTitleRight(6), 6}}) {
    Script s;
    s.Click(x, 20).Wait(SettleMs).Esc();
    RunResult r = RunPlotter(s);
    EXPECT_EQ(r.End, RunEnd::ScriptUsedUp) << x;
    (void)m;
  }
}

TEST(MenuClick, ChoiceIsHandedToDispatch) {
  Script s;
  ChooseMenu(s, MenuStyles, ItemChangeStyle);
  s.Esc();
  RunPlotter(s);
  EXPECT_EQ(ChosenMenu, 6);
  EXPECT_EQ(ChosenItem, 2);
  EXPECT_EQ(CurrentStyle, 2);
}

TEST(MenuTables, AddMenuAndItemsKeepTheirLimits) {
  RunHeadless(Script{}, [] {
    ResetPlotter();
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    AddMenu("ab");
    AddMenu("");
    EXPECT_EQ(TitleLeft[1], 10);
    EXPECT_EQ(TitleRight[1], 36);
    EXPECT_EQ(TitleLeft[2], 46);
    EXPECT_EQ(TitleRight[2], 56);
    AddMenuItem(1, "123456789012345678901234");
    EXPECT_EQ(MenuItems[1][1], "12345678901234567890");
    for (int i = 0; i < 30; i++) AddMenuItem(2, "x");
    EXPECT_EQ(ItemCount[2], 20);
    for (int i = 0; i < 30; i++) AddMenu("m");
    EXPECT_EQ(MenuCount, 20);
    ClearMenus();
    EXPECT_EQ(MenuCount, 0);
    EXPECT_EQ(ItemCount[1], 0);
    CloseGraph();
  });
}

}  // namespace
