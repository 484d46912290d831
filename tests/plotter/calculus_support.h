// Helpers for the calculus command tests: a function list to start from,
// the dialogs answered through the menus, and pixel counts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/plotter/plotter_support.h"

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
