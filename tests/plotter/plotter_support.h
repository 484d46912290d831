// Shared helpers for the plotter's tests: run the whole program headless on
// a script, and reach menu items the way a user does.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graph.h"
#include "platform/headless.h"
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
