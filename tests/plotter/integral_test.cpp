// The Integral menu: three dialogs with fresh defaults, the rule of the
// item, and the result panel in the current language.
#include <gtest/gtest.h>

#include <cmath>

#include "expr/expr.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"
#include "uikit/panels.h"

namespace {

real Eval(const std::string& text) {
  int err = 0;
  return EvalExpression(0, 0, text, err);
}

// True when the result panel at the top left shows the text.
bool PanelShows(const Screen& s, const std::string& text) {
  return RegionMatchesText(s, PanelTextLeft(5, 50, text), 26, text, PanelInk);
}

TEST(IntegralCommand, ThreeRulesOnXSquaredWithTheDefaults) {
  // -2..2 in 5 parts: 5.12 by midpoints, 5.76 by trapezoids, 16/3 by Simpson.
  const real approx[] = {0, 5.12, 5.76, 16.0 / 3};
  for (int rule = 1; rule <= 3; rule++) {
    Script s = MenuWithAnswers(3, rule, {"", "", ""});
    s.MouseMove(600, 300).Wait(SettleMs).Esc();
    RunResult r = RunPlotter(s, WithFunction("x*x"));
    EXPECT_EQ(r.End, RunEnd::Exit) << rule;
    const real v = Integrate("x*x", -2, 2, 5, rule);
    EXPECT_NEAR(v, approx[rule], 1e-9) << rule;
    EXPECT_TRUE(PanelShows(CaptureScreen(), "Integral is " + RealToStr(v))) << rule;
  }
}

TEST(IntegralCommand, TypedLimitsArePlainOrExpressionsAndDefaultsComeBack) {
  struct Case {
    int rule;
    std::string a, b, n;
    real expected;
  };
  const Case cases[] = {
      {1, "0", "1", "1", 0.25},
      {2, "0", "1", "1", 0.5},
      {3, "0", "1", "1", 1.0 / 3},
      {3, "2", "-2", "", -16.0 / 3},  // a > b: the opposite sign
      {2, "P/2", "2*3", "10", Integrate("x*x", Eval("P/2"), 6, 10, 2)},
      {1, "", "", "", Integrate("x*x", -2, 2, 5, 1)},
  };
  for (const Case& c : cases) {
    Script s = MenuWithAnswers(3, c.rule, {c.a, c.b, c.n});
    // A second run of the command opens with the defaults again.
    ThenMenu(s, 3, c.rule, {c.a, c.b, c.n});
    s.MouseMove(600, 300).Wait(SettleMs).Esc();
    RunResult r = RunPlotter(s, WithFunction("x*x"));
    EXPECT_EQ(r.End, RunEnd::Exit) << c.a << " " << c.b;
    const real v = Integrate("x*x", Eval(c.a.empty() ? "-2" : c.a), Eval(c.b.empty() ? "2" : c.b),
                             c.n.empty() ? 5 : std::stoi(c.n), c.rule);
    EXPECT_NEAR(v, c.expected, 1e-9) << c.a << " " << c.b;
    EXPECT_TRUE(PanelShows(CaptureScreen(), "Integral is " + RealToStr(v))) << c.a << " " << c.b;
  }
}

TEST(IntegralCommand, PartsBelowOneAreAskedAgainShowingTheTypedValue) {
  // 0 and -4 are refused; the box then opens with the refused text, so
  // typing 3 after "0" without clearing gives 03 = 3 parts.
  Script s = MenuWithAnswers(3, 2, {"", "", "0"});
  s.Type("3").Enter().Wait(SettleMs);
  ThenMenu(s, 3, 1, {"", "", "-4", "2"});
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  RunResult r = RunPlotter(s, WithFunction("x*x"));
  EXPECT_EQ(r.End, RunEnd::Exit);
  // The second panel reaches as far as the first, wider one.
  const std::string first = "Integral is " + RealToStr(Integrate("x*x", -2, 2, 3, 2));
  const std::string second = "Integral is " + RealToStr(Integrate("x*x", -2, 2, 2, 1));
  const int firstRight = 5 + 6 + 8 * static_cast<int>(first.size());
  EXPECT_TRUE(RegionMatchesText(CaptureScreen(), PanelTextLeft(5, firstRight, second), 26, second, PanelInk));

  // A first run that ends after the refused 0 shows no panel yet: the box
  // is still open and swallows the Esc.
  Script open = MenuWithAnswers(3, 1, {"", "", "0"});
  open.Esc();
  EXPECT_EQ(RunPlotter(open, WithFunction("x*x")).End, RunEnd::ScriptUsedUp);
}

// A script of language changes through the Styles menu, each clicking the
// title where the bar of the language then shown has it (the bar is
// measured by running the program).
Script LanguageChanges(int changes) {
  Script s;
  for (int k = 0; k < changes; k++) {
    RunPlotter(Script(s).Esc());
    ChooseMenuAt(s, TitleLeft[6], TitleRight[6], 1);
    s.MouseMove(600, 300).Wait(SettleMs);
  }
  return s;
}

TEST(IntegralCommand, PanelPrefixFollowsTheLanguage) {
  const char* const prefixes[] = {"Integral is ", nullptr, "Integral raven "};
  for (int changes = 0; changes <= 2; changes++) {
    Script s = LanguageChanges(changes);
    RunPlotter(Script(s).Esc());
    ChooseMenuAt(s, TitleLeft[3], TitleRight[3], 3);
    TypeIntoBox(s, "0");
    TypeIntoBox(s, "1");
    TypeIntoBox(s, "1");
    s.MouseMove(600, 300).Wait(SettleMs).Esc();
    RunResult r = RunPlotter(s, WithFunction("x*x"));
    EXPECT_EQ(r.End, RunEnd::Exit) << changes;
    EXPECT_EQ(Language, changes + 1);
    const std::string prefix = Messages[Language][29];
    if (prefixes[changes] != nullptr) {
      EXPECT_EQ(prefix, prefixes[changes]);
    }
    EXPECT_TRUE(PanelShows(CaptureScreen(), prefix + RealToStr(1.0 / 3))) << changes;
  }
}

TEST(IntegralCommand, PanelInEveryStyle) {
  for (int style = 1; style <= 3; style++) {
    Script s;
    for (int k = 1; k < style; k++) ChooseMenu(s, 6, 2).MouseMove(600, 300).Wait(SettleMs);
    ThenMenu(s, 3, 3, {"0", "1", "1"});
    s.MouseMove(600, 300).Wait(SettleMs).Esc();
    RunPlotter(s, WithFunction("x*x"));
    EXPECT_EQ(CurrentStyle, style);
    const Screen screen = CaptureScreen();
    EXPECT_TRUE(PanelShows(screen, "Integral is " + RealToStr(1.0 / 3))) << style;
    EXPECT_EQ(screen.At(5, 30), PanelInk) << style;  // the panel's frame
  }
}

// The PanelInk pixels of a row band of the screen between two columns.
int InkBetween(const Screen& s, int x1, int x2) { return CountColour(s, x1, 21, x2, 39, PanelInk); }

TEST(IntegralCommand, ANarrowerResultCoversTheWholeEarlierPanel) {
  const std::string wide = "Integral is " + RealToStr(1.0 / 3);
  const std::string narrow = "Integral is 0";
  const int wideRight = 5 + 6 + 8 * static_cast<int>(wide.size());
  const int narrowRight = 5 + 6 + 8 * static_cast<int>(narrow.size());
  ASSERT_GT(wideRight, narrowRight + 8);

  // Simpson from 0 to 1, then from 0 to 0: one panel as wide as the first,
  // holding only the new text, centred.
  Script s = MenuWithAnswers(3, 3, {"0", "1", "1"});
  ThenMenu(s, 3, 3, {"0", "0", "1"});
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  RunPlotter(s, WithFunction("x*x"));
  Screen screen = CaptureScreen();
  const int left = (5 + wideRight) / 2 - 4 * static_cast<int>(narrow.size());
  EXPECT_TRUE(RegionMatchesText(screen, left, 26, narrow, PanelInk));
  int glyphs = 0;
  for (const auto& row : TextMask(narrow))
    for (bool on : row) glyphs += on;
  EXPECT_EQ(InkBetween(screen, 6, wideRight - 1), glyphs);  // nothing of "0.333333333333334" left
  for (int y = 20; y <= 40; y++) ASSERT_EQ(screen.At(wideRight, y), PanelInk) << y;  // the frame's right side

  // After a redraw (Enter) the panel is as narrow as its text again.
  Script again = MenuWithAnswers(3, 3, {"0", "1", "1"});
  again.MouseMove(600, 300).Wait(SettleMs).Byte(13).Wait(SettleMs);
  ThenMenu(again, 3, 3, {"0", "0", "1"});
  again.MouseMove(600, 300).Wait(SettleMs).Esc();
  RunPlotter(again, WithFunction("x*x"));
  screen = CaptureScreen();
  EXPECT_TRUE(PanelShows(screen, narrow));
  for (int y = 20; y <= 40; y++) ASSERT_EQ(screen.At(narrowRight, y), PanelInk) << y;
}

TEST(IntegralCommand, NothingForImplicitOrParametricTexts) {
  for (const char* text : {"x*x+y*y-1", "cos(t);sin(t)"}) {
    RunPlotter(Script().Esc(), WithFunction(text));
    const Screen start = CaptureScreen();
    for (int rule = 1; rule <= 3; rule++) {
      Script s;
      ChooseMenu(s, 3, rule);
      s.MouseMove(600, 300).Wait(SettleMs).Esc();  // no box opens to swallow the Esc
      EXPECT_EQ(RunPlotter(s, WithFunction(text)).End, RunEnd::Exit) << text;
      EXPECT_EQ(PictureDifference(start, CaptureScreen()), 0) << text;
    }
  }
}

}  // namespace
