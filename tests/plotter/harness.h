// Shared helpers for the plotter's tests: run the whole program headless on
// a script, and reach menu items the way a user does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/headless.h"
#include "plotter/shell/mainloop.h"

// Runs the plotter from a fresh state on a script (a test usually ends it
// with Esc). setup, when given, runs after the reset and before start-up.
inline RunResult RunPlotter(const Script& script, const std::function<void()>& setup = {},
                            const HeadlessOptions& options = {}) {
  return RunHeadless(
      script,
      [&] {
        ResetPlotter();
        if (setup) setup();
        PlotterMain();
      },
      options);
}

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
// the mouse there, and clicks it.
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

// A copy of the visible page. Capture it right after a run: the next run
// (a reference rendering included) clears the pages.
struct Screen {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return pixels[y * width + x];
  }
  bool operator==(const Screen&) const = default;
};

inline Screen CaptureScreen() {
  Screen s;
  s.width = HeadlessWidth();
  s.height = HeadlessHeight();
  s.pixels.resize(static_cast<size_t>(s.width) * s.height);
  for (int y = 0; y < s.height; y++)
    for (int x = 0; x < s.width; x++) s.pixels[y * s.width + x] = HeadlessVisualPixel(x, y);
  return s;
}

// Number of pixels that differ between two screens.
inline int ScreenDifference(const Screen& a, const Screen& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); i++) n += a.pixels[i] != b.pixels[i];
  return n;
}

inline bool RegionHasColour(const Screen& s, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++)
      if (s.At(x, y) == colour) return true;
  return false;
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
