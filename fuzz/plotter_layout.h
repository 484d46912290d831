// Reads the plotter's menu bar layout, per language, from runs of the
// program itself (for the fuzz target and the soak benchmark).
#pragma once

#include <algorithm>

#include "fuzz/plotter_script.h"
#include "platform/headless/headless.h"
#include "plotter/shell/mainloop.h"
#include "plotter/shell/menus.h"

inline RunResult RunWholePlotter(const Script& script, const HeadlessOptions& options = {},
                                 const PlotterStart& start = {}) {
  return RunHeadless(script, [&start] { PlotterMainWith(start); }, options);
}

// Each run switches the language once more than the one before and reads
// the menu tables the program built.
inline PlotterLayout ReadPlotterLayout() {
  PlotterLayout layout;
  Script s;
  s.Wait(5);
  for (int language = 1; language <= 3; language++) {
    Script run = s;
    run.Wait(5).Esc();
    RunWholePlotter(run);
    MenuLayout& m = layout.menus[language];
    m.count = MenuCount;
    for (int i = 0; i <= MenuCount && i <= 20; i++) {
      m.left[i] = TitleLeft[i];
      m.right[i] = TitleRight[i];
      m.items[i] = ItemCount[i];
    }
    layout.width = HeadlessWidth();
    layout.height = HeadlessHeight();
    AddMenuChoice(s, m, layout.languageMenu, layout.languageItem);
  }
  // Should that item no longer switch the language, the bar stays as it
  // is and no choice is taken for a switch.
  const MenuLayout& a = layout.menus[1];
  const MenuLayout& b = layout.menus[2];
  if (a.count == b.count && std::equal(a.right, a.right + 21, b.right)) {
    layout.languageMenu = 0;
    layout.menus[2] = layout.menus[3] = a;
  }
  return layout;
}
