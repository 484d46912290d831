// The message table, the three languages and the three colour styles.
#include <gtest/gtest.h>

#include <string>

#include "expr/expr.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/plot/colours.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"
#include "uikit/panels.h"

namespace {

TEST(MessageTable, TextsAreExactInEveryColumn) {
  ResetMessages();
  FillMessages();
  struct Case {
    int language;
    int slot;
    std::string text;
  };
  const Case cases[] = {
      {1, 1, "Function"},
      {1, 5, "  Copy  "},
      {1, 26, "Integral from: a = "},
      {1, 29, "Integral is "},
      {1, 33, "Input paramert"},
      {1, 38, "Please add \"(\""},
      {1, 53, "\"Fast resolution\":"},
      {1, 55, "Build f`(x)"},
      {3, 2, "Sozdat`"},
      {3, 43, "Vvedite abscissy njxrb kasania"},
      {3, 40, "Neverni` vvod"},
      {3, 52, "Kol-vo razbieni` storoni (0<n<111)"},  // cut to 34: the colon is lost
      {3, 51, "Storona kvadratno` oblasti (NxN):"},
      // Russian as CP866 bytes: "Функция", "Вид", "ОДЗ".
      {2, 1, "\x94\xE3\xAD\xAA\xE6\xA8\xEF"},
      {2, 7, "\x82\xA8\xA4"},
      {2, 37, "\x8D\xA5 \xA2\xE5\xAE\xA4\xA8\xE2 \xA2 \x8E\x84\x87"},
      {2, 50, "3D"},
      {2, 53, std::string("C") + "\xAA\xAE\xE0\xAE\xE1\xE2\xEC \xE7\xA5\xE0\xAD\xAE\xA2\xAE\xA3\xAE "
                                 "\xAF\xE0\xAE\xE1\xAC\xAE\xE2\xE0\xA0:"},
  };
  for (const Case& c : cases) EXPECT_EQ(Messages[c.language][c.slot], c.text) << c.language << "/" << c.slot;
  // Unused slots stay empty; no text is longer than 34 characters.
  for (int language = 1; language <= 3; language++) {
    for (int slot : {20, 21, 22, 25, 30, 31, 32, 57, 58, 59, 60}) EXPECT_EQ(Messages[language][slot], "");
    for (int slot = 1; slot <= 60; slot++) EXPECT_LE(Messages[language][slot].size(), 34u);
  }
  // Slot 52 in Russian: 34 bytes, ending in ")" rather than ":".
  EXPECT_EQ(Messages[2][52].size(), 34u);
  EXPECT_EQ(Messages[2][52].back(), ')');
  EXPECT_EQ(Messages[2][28], Utf8ToCp866("Число отрезков: n = "));
  // Every Russian letter found its code page 866 byte: no text holds the
  // "?" of a character the conversion does not know.
  for (int slot = 1; slot <= 60; slot++) EXPECT_EQ(Messages[2][slot].find('?'), std::string::npos) << slot;
}

TEST(MessageTable, Cp866Conversion) {
  EXPECT_EQ(Utf8ToCp866("АПРЯапряЁё"), "\x80\x8F\x90\x9F\xA0\xAF\xE0\xEF\xF0\xF1");
  EXPECT_EQ(Utf8ToCp866("a(1) = \""), "a(1) = \"");
  EXPECT_EQ(Utf8ToCp866("€"), "?");
  EXPECT_EQ(Utf8ToCp866(std::string("\xD0", 1)), "?");  // a cut sequence is not read past the end
}

// Extents of the bar for title lengths in characters.
int TitleLeftFor(const int* lengths, int m) {
  int right = 0, left = 0;
  for (int i = 1; i <= m; i++) {
    left = right + 10;
    right = left + 8 * lengths[i] + 10;
  }
  return left;
}

// "Change language" clicked n times; each language's bar has its own
// Styles title position.
Script ChangeLanguage(int times) {
  static const int english[] = {0, 8, 4, 8, 8, 15, 6};
  static const int russian[] = {0, 7, 3, 8, 12, 17, 5};  // both Russian columns
  Script s;
  for (int i = 0; i < times; i++) {
    const int* lengths = i % 3 == 0 ? english : russian;
    int left = TitleLeftFor(lengths, 6);
    s.Click(left + 10, 10).Wait(SettleMs).MouseMove(left + 20, MenuItemRow(1)).Wait(SettleMs).Click(left + 20, MenuItemRow(1)).Wait(SettleMs);
  }
  s.Esc();
  return s;
}

TEST(LanguageSwitch, TitlesMoveAndThreeSwitchesGiveBackEnglish) {
  struct Case {
    int times;
    int language;
    int right1, left6, right6;
  };
  const Case cases[] = {
      {1, 2, 76, 486, 536},
      {2, 3, 76, 486, 536},
      {3, 1, 84, 454, 512},
  };
  for (const Case& c : cases) {
    RunResult r = RunPlotter(ChangeLanguage(c.times));
    EXPECT_EQ(r.End, RunEnd::Exit) << c.times;
    EXPECT_EQ(Language, c.language) << c.times;
    EXPECT_EQ(TitleRight[1], c.right1) << c.times;
    EXPECT_EQ(TitleLeft[6], c.left6) << c.times;
    EXPECT_EQ(TitleRight[6], c.right6) << c.times;
    for (int m = 1; m <= 6; m++) EXPECT_EQ(MenuTitles[m], Messages[c.language][m == 1 ? 1 : m == 2 ? 7 : m == 3 ? 13 : m == 4 ? 17 : m == 5 ? 19 : 12]);
    EXPECT_EQ(MenuItems[1][4], Messages[c.language][5]);
    EXPECT_EQ(MenuItems[5][2], "b = 0");
  }
}

TEST(LanguageSwitch, RussianTitlesAreDrawnFromCp866Glyphs) {
  RunPlotter(ChangeLanguage(1));
  Screen screen = CaptureScreen();
  // "Функция" centred in title 1 (10..76), "Вид" in title 2 (86..120).
  EXPECT_TRUE(RegionMatchesText(screen, 43 - 28, 6, "\x94\xE3\xAD\xAA\xE6\xA8\xEF", 7));
  EXPECT_TRUE(RegionMatchesText(screen, 103 - 12, 6, "\x82\xA8\xA4", 7));
  // The glyphs are real letters, not blanks or placeholders.
  auto mask = TextMask("\x94");
  int set = 0;
  for (auto& row : mask)
    for (bool b : row) set += b;
  EXPECT_GT(set, 8);
  EXPECT_NE(TextMask("\x94"), TextMask("?"));
}

TEST(LanguageSwitch, DialogsOpenedAfterASwitchUseTheNewLanguage) {
  // Russian bar: "Вид" spans 86..120. View/Zoom opens the box with the
  // Russian prompt "Введите масштаб:" centred over the field.
  Script s = ChangeLanguage(1);
  s.steps.pop_back();  // no Esc: the run ends while the box waits
  s.Click(103, 10).Wait(SettleMs).MouseMove(106, MenuItemRow(3)).Wait(SettleMs).Click(106, MenuItemRow(3));
  RunResult r = RunPlotter(s);
  Screen screen = CaptureScreen();
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  const std::string prompt = Utf8ToCp866("Введите масштаб:");
  EXPECT_EQ(Messages[2][36], prompt);
  EXPECT_TRUE(RegionMatchesText(screen, 319 - 64, 224, prompt, 7));
  EXPECT_TRUE(RegionMatchesText(screen, 173, 205, "Message", 7));
}

TEST(LanguageSwitch, ParameterItemsAreRebuiltFromTheValues) {
  Script s = ChangeLanguage(1);
  RunPlotter(s, [] { ParamValues[3] = 2.5; });
  EXPECT_EQ(MenuItems[5][3], "c = 2.5");
  EXPECT_EQ(MenuItems[5][1], "a = 0");
}

// "Change Style" clicked n times from the English bar.
Script ChangeStyle(int times) {
  Script s;
  for (int i = 0; i < times; i++) ChooseMenu(s, MenuStyles, ItemChangeStyle);
  s.Esc();
  return s;
}

TEST(StyleSwitch, EachStyleSetsItsColoursAndRepaints) {
  struct Case {
    int times;
    int style;
    int fill, ink, axis, grid, f0, f1;
  };
  const Case cases[] = {
      {1, 2, 15, 1, 1, 9, 8, 0},
      {2, 3, 8, 14, 1, 7, 14, 15},
      {3, 1, 0, 7, 7, 8, 8, 15},
  };
  for (const Case& c : cases) {
    RunResult r = RunPlotter(ChangeStyle(c.times));
    Screen screen = CaptureScreen();
    EXPECT_EQ(r.End, RunEnd::Exit);
    EXPECT_EQ(CurrentStyle, c.style);
    EXPECT_EQ(PanelFill, c.fill);
    EXPECT_EQ(PanelInk, c.ink);
    EXPECT_EQ(AxisColour, c.axis);
    EXPECT_EQ(GridColour, c.grid);
    EXPECT_EQ(FunctionColours[0], c.f0);
    EXPECT_EQ(FunctionColours[1], c.f1);
    EXPECT_EQ(screen.At(100, 100), c.fill) << "background";
    EXPECT_EQ(screen.At(100, 239), c.axis) << "x-axis";
    EXPECT_EQ(screen.At(319, 100), c.grid) << "grid";
    EXPECT_EQ(screen.At(620, 472), c.f0) << "status swatch";
    EXPECT_EQ(screen.At(42, 472), c.grid) << "status frame";
    EXPECT_EQ(screen.At(600, 0), c.ink) << "menu bar";
  }
}

TEST(StyleSwitch, ThreeSwitchesGiveBackTheStartScreen) {
  Script s;
  s.Esc();
  RunPlotter(s);
  Screen start = CaptureScreen();
  RunPlotter(ChangeStyle(3));
  Screen after = CaptureScreen();
  // Only the bar differs: the mouse rests on the Styles title.
  int diff = 0;
  for (int y = 21; y < 480; y++)
    for (int x = 0; x < 640; x++) diff += start.At(x, y) != after.At(x, y);
  EXPECT_EQ(diff, 0);
}

TEST(StyleSwitch, TableHoldsEveryRole) {
  ResetStyles();
  FillStyleTable();
  SetStyle(4);  // wraps to 1
  EXPECT_EQ(CurrentStyle, 1);
  const int style1[] = {8, 15, 7, 10, 12, 9, 4, 11, 13, 3, 1, 2, 5};
  for (int i = 0; i < 13; i++) EXPECT_EQ(FunctionColours[i], style1[i]) << i;
  EXPECT_EQ(PressedFill, 15);
  EXPECT_EQ(PressedInk, 0);
  EXPECT_EQ(HoverInk, 14);
  EXPECT_EQ(HoverFill, 8);
  SetStyle(2);
  const int style2[] = {8, 0, 1, 2, 3, 4, 5, 11, 13, 3, 1, 2, 5};
  for (int i = 0; i < 13; i++) EXPECT_EQ(FunctionColours[i], style2[i]) << i;
  EXPECT_EQ(HoverFill, 9);
  SetStyle(3);
  EXPECT_EQ(FunctionColours[2], 14);
  EXPECT_EQ(PressedFill, 0);
  EXPECT_EQ(HoverInk, 15);
  EXPECT_EQ(HoverFill, 7);
  ResetUiKit();
}

}  // namespace
