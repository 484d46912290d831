// Shared helpers for the plotter's tests: run the whole program headless on
// a script, reach menu items and answer dialogs the way a user does, and
// build the screens a command should leave.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "plotter/shell/funcdata.h"
#include "plotter/shell/mainloop.h"
#include "plotter/shell/menuids.h"
#include "tests/support/screen.h"

// Runs the plotter from a fresh state on a script (a test usually ends it
// with Esc). setup, when given, runs after the reset and before start-up.
inline RunResult RunPlotter(const Script& script, const std::function<void()>& setup = {},
                            const HeadlessOptions& options = {}) {
  return RunHeadless(
      script,
      [&] {
        ResetPlotter();
        if (setup) setup();
        PlotterMainOnState(PlotterStart{});
      },
      options);
}

// Fills the function list: each (slot, text), FunctionCount the number of
// pairs, and the slot current (the first pair's slot when current is -1).
using FunctionSlots = std::vector<std::pair<int, std::string>>;
inline void SetFunctions(const FunctionSlots& slots, int current = -1) {
  for (const auto& [slot, text] : slots) FunctionTexts[slot] = text;
  FunctionCount = static_cast<int>(slots.size());
  CurrentFunction = current >= 0 ? current : slots.empty() ? 0 : slots.front().first;
}
// The same as a setup for RunPlotter.
inline std::function<void()> WithFunctions(FunctionSlots slots, int current = -1) {
  return [slots, current] { SetFunctions(slots, current); };
}
// One text in slot 1, current.
inline std::function<void()> WithFunction(const std::string& text) { return WithFunctions({{1, text}}); }

// Titles of the English menu bar, and their extents as the menu bar
// computes them (10-pixel gaps, the 8-pixel default font, 10 pixels extra).
inline const char* EnglishTitle(int menu) {
  static const char* titles[] = {"", "Function", "View", "Integral", "Research", "Change parametr", "Styles"};
  return titles[menu];
}
inline int EnglishTitleRight(int menu);
inline int EnglishTitleLeft(int menu) { return menu <= 1 ? 10 : EnglishTitleRight(menu - 1) + 10; }
inline int EnglishTitleRight(int menu) {
  return EnglishTitleLeft(menu) + 8 * static_cast<int>(std::string(EnglishTitle(menu)).size()) + 10;
}
inline int EnglishTitleCentre(int menu) { return (EnglishTitleLeft(menu) + EnglishTitleRight(menu)) / 2; }

// The screen row at the middle of item's highlight band (rows are 18
// pixels, the menu opens at y = 20).
inline int MenuItemRow(int item) { return 20 + 18 * item; }

// The main loop reads the mouse position a few polls after it sees a
// press (each poll that finds nothing new takes a millisecond), so a step
// that moves the mouse on waits this long after a click.
constexpr unsigned SettleMs = 20;

// Clicks an English menu title, moves onto the item, waits so the menu sees
// the mouse there, and clicks it: ChooseMenu(s, MenuView, ItemZoom).
inline Script& ChooseMenu(Script& s, int menu, int item) {
  int x = EnglishTitleLeft(menu) + 20;
  s.Click(EnglishTitleCentre(menu), 10).Wait(SettleMs);
  s.MouseMove(x, MenuItemRow(item)).Wait(SettleMs);
  s.Click(x, MenuItemRow(item)).Wait(SettleMs);
  return s;
}

// Types a text into an open input box and confirms it with Enter. The box
// opens with its current text, so Backspaces clear it first. Each byte the
// editor reads takes a poll (a millisecond) of the virtual clock, so the
// script then waits until the box has surely closed: mouse steps after it
// reach the main loop, not the editor.
inline Script& TypeIntoBox(Script& s, const std::string& text, int clear = 40) {
  for (int i = 0; i < clear; i++) s.Byte(8);
  s.Type(text).Enter();
  s.Wait(static_cast<unsigned>(clear + text.size()) + SettleMs);
  return s;
}

// The default font's pixels of a text: mask[row][column] is true where a
// glyph pixel is set. Renders in a headless run of its own.
inline std::vector<std::vector<bool>> TextMask(const std::string& text) {
  int w = 8 * static_cast<int>(text.size());
  std::vector<std::vector<bool>> mask(8, std::vector<bool>(w, false));
  RunHeadless(Script{}, [&] {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetColor(15);
    OutTextXY(0, 0, text);
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < w; x++) mask[y][x] = GetPixel(x, y) == 15;
    CloseGraph();
  });
  return mask;
}

// True when the text stands at (x, y) in the colour: every glyph pixel has
// it, and no other pixel of the 8-pixel-high text box does.
inline bool RegionMatchesText(const Screen& s, int x, int y, const std::string& text, int colour) {
  auto mask = TextMask(text);
  for (int row = 0; row < 8; row++)
    for (int col = 0; col < static_cast<int>(mask[row].size()); col++)
      if ((s.At(x + col, y + row) == colour) != mask[row][col]) return false;
  return true;
}

// Answers the open dialogs in order, each with the typed text (an empty
// answer keeps the box's text as it opened: Enter alone).
inline Script& Answer(Script& s, const std::vector<std::string>& answers) {
  for (const std::string& a : answers) {
    if (a.empty())
      s.Enter().Wait(SettleMs);
    else
      TypeIntoBox(s, a);
  }
  return s;
}

// Chooses an English menu item and answers its dialogs in order.
inline Script MenuWithAnswers(int menu, int item, const std::vector<std::string>& answers) {
  Script s;
  ChooseMenu(s, menu, item);
  return Answer(s, answers);
}

// Appends another menu choice with its answers.
inline Script& ThenMenu(Script& s, int menu, int item, const std::vector<std::string>& answers) {
  Script more = MenuWithAnswers(menu, item, answers);
  s.steps.insert(s.steps.end(), more.steps.begin(), more.steps.end());
  return s;
}

// The rows of a colour in one column of the picture area.
inline std::vector<int> RowsOf(const Screen& s, int x, int colour) {
  std::vector<int> rows;
  for (int y = 21; y <= 464; y++)
    if (s.At(x, y) == colour) rows.push_back(y);
  return rows;
}

// Clicks a menu title given by its extent on the bar (for the bars of other
// languages) and chooses the item.
inline Script& ChooseMenuAt(Script& s, int left, int right, int item) {
  const int x = left + 20;
  s.Click((left + right) / 2, 10).Wait(SettleMs);
  s.MouseMove(x, MenuItemRow(item)).Wait(SettleMs);
  s.Click(x, MenuItemRow(item)).Wait(SettleMs);
  return s;
}

// The text of a panel drawn from (x1, 20) to (x2, 40) that grows to fit it:
// its left column (the text's top row is 26).
inline int PanelTextLeft(int x1, int x2, const std::string& text) {
  const int w = 8 * static_cast<int>(text.size());
  if (x2 - x1 < w + 6) x2 = x1 + 6 + w;
  return (x1 + x2) / 2 - w / 2;
}

// Pixels that differ below the menu bar.
inline int PictureDifference(const Screen& a, const Screen& b) {
  int n = 0;
  for (int y = 21; y < 480; y++)
    for (int x = 0; x < 640; x++) n += a.At(x, y) != b.At(x, y);
  return n;
}

// Screens in every style and language, and expected screens built from a
// baseline with the plain graphics calls.

// The baseline with the drawing painted over it, in a graphics run of its
// own; keep lists rectangles that are copied back from the baseline
// afterwards (the frame the command repaints).
struct Rect {
  int x1, y1, x2, y2;
};
inline const std::vector<Rect> FrameRects = {
    {0, 0, 639, 20}, {10, 465, 24, 479}, {26, 465, 40, 479}, {42, 465, 625, 479}};

inline Screen Paint(const Screen& base, const std::function<void()>& draw, const std::vector<Rect>& keep = {}) {
  Screen out;
  RunHeadless(Script{}, [&] {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) PutPixel(x, y, base.At(x, y));
    draw();
    SetLineStyle(SolidLn, 0, NormWidth);
    for (const Rect& r : keep)
      for (int y = r.y1; y <= r.y2; y++)
        for (int x = r.x1; x <= r.x2; x++) PutPixel(x, y, base.At(x, y));
    out = CaptureScreen();
    CloseGraph();
  });
  return out;
}

// The first differing pixel, for the failure message.
inline std::string FirstDifference(const Screen& a, const Screen& b) {
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++)
      if (a.At(x, y) != b.At(x, y))
        return "(" + std::to_string(x) + "," + std::to_string(y) + "): " + std::to_string(a.At(x, y)) + " vs " +
               std::to_string(b.At(x, y));
  return "none";
}

// Menu title extents in every language: the title lengths of the bar.
inline int BarTitleLength(int language, int menu) {
  static const int english[] = {0, 8, 4, 8, 8, 15, 6};
  static const int russian[] = {0, 7, 3, 8, 12, 17, 5};  // the same in Latin letters
  return language == 1 ? english[menu] : russian[menu];
}
inline int BarTitleLeft(int language, int menu) {
  int right = 0;
  for (int m = 1; m < menu; m++) right = right + 10 + 8 * BarTitleLength(language, m) + 10;
  return right + 10;
}
inline int BarTitleRight(int language, int menu) {
  return BarTitleLeft(language, menu) + 8 * BarTitleLength(language, menu) + 10;
}

inline Script& Choose(Script& s, int language, int menu, int item) {
  return ChooseMenuAt(s, BarTitleLeft(language, menu), BarTitleRight(language, menu), item);
}

// The script that sets the style (1..3) and the language (1..3) first.
inline Script Prefix(int style, int language) {
  Script s;
  for (int k = 1; k < style; k++) Choose(s, 1, MenuStyles, ItemChangeStyle);
  for (int k = 1; k < language; k++) Choose(s, k, MenuStyles, ItemChangeLanguage);
  return s;
}

// Runs the script, then moves the mouse away and ends with Esc; the screen.
inline Screen RunAndCapture(Script s, const std::function<void()>& setup, RunEnd* end = nullptr) {
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  RunResult r = RunPlotter(s, setup);
  if (end) *end = r.End;
  return CaptureScreen();
}

inline Screen Baseline(int style, int language, const std::function<void()>& setup) {
  RunEnd end{};
  Screen s = RunAndCapture(Prefix(style, language), setup, &end);
  EXPECT_EQ(end, RunEnd::Exit);
  return s;
}
