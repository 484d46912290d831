// Shared helpers for the plotter's tests: run the whole program headless on
// a script, and reach menu items the way a user does.
#pragma once

#include <functional>
#include <string>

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

// Clicks an English menu title, moves onto the item, waits a moment so the
// menu sees the mouse there, and clicks it. Item 0 clicks below the menu's
// left part, which chooses nothing only when it lies outside the menu, so
// callers that want "nothing" click elsewhere themselves.
inline Script& ChooseMenu(Script& s, int menu, int item) {
  int x = EnglishTitleLeft(menu) + 20;
  s.Click(EnglishTitleCentre(menu), 10);
  s.MouseMove(x, MenuItemRow(item)).Wait(5);
  s.Click(x, MenuItemRow(item));
  s.Wait(5);
  return s;
}

// Types a text into an open input box and confirms it with Enter. The box
// opens with its current text, so Backspaces clear it first.
inline Script& TypeIntoBox(Script& s, const std::string& text, int clear = 40) {
  for (int i = 0; i < clear; i++) s.Byte(8);
  s.Type(text).Enter();
  return s;
}
