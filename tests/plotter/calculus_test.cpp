// The calculus commands (the Integral and Research menus, with the parameter
// items beside them) as a user meets them: their dialogs in every language,
// the screens they leave in every style, nothing for a text of the wrong
// kind, the cursor shown again. Pictures and numbers are worked out here
// from the commands' own rules: every expected screen is the start-up screen
// with the primitive drawing operations of the command painted over it, and
// every expected number is computed from the function's values alone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "expr/expr.h"
#include "platform/graph.h"
#include "platform/realmath.h"
#include "plotter/plot/colours.h"
#include "plotter/plot/curves.h"
#include "plotter/plot/view.h"
#include "plotter/shell/menus.h"
#include "tests/plotter/plotter_support.h"
#include "uikit/panels.h"

namespace {

// ---------------------------------------------------------------------------
// Values of the function and the difference quotients, straight from their
// definitions.

real F(const std::string& t, real x, int& e) {
  // Cleared first, so the flag tells of this evaluation alone and callers can pass a used
  // variable.
  e = 0;
  return EvalExpression(x, 0, t, e);
}
// For places where a point without a value needs no special path: the error is dropped and
// whatever the evaluator returned is used.
real F(const std::string& t, real x) {
  int e = 0;
  return F(t, x, e);
}

// Difference quotient over the 0.001 to the left of x: for x*x at 1 it gives (1 - 0.998001) /
// 0.001 = 1.999, not 2. An error at either point sets err, but a number is still returned, so
// callers must look at err before using it.
real Backward(const std::string& t, real x, int& err) {
  int e1 = 0, e2 = 0;
  const real u = F(t, x - 0.001, e1);
  const real v = F(t, x, e2);
  err = e1 != 0 || e2 != 0;
  return (v - u) / 0.001;
}

// The n-th derivative by recursion: a central difference of two derivatives of order n - 1, with
// the step divided by 1.2 at each level down to Backward at n = 1, where h plays no part. Order 4
// therefore costs eight Backward calls. An error in any of them reaches the caller through err.
real Nth(const std::string& t, real x, real h, int n, int& err) {
  if (n == 1) {
    const real v = Backward(t, x, err);
    // Only the first-order quotient is limited, and a steep slope of either sign becomes plus
    // 32000; the -e(x) cases below depend on that.
    return std::fabs(v) > 32000 ? 32000 : v;
  }
  int e1 = 0, e2 = 0;
  const real low = Nth(t, x - h, h / 1.2, n - 1, e1);
  const real high = Nth(t, x + h, h / 1.2, n - 1, e2);
  err = e1 != 0 || e2 != 0;
  return (high - low) / (2 * h);
}

// Halves round away from zero, so -319.5 gives -320. The clamp keeps the conversion defined for
// values far off the screen.
int R(real v) { return ClampToInt32(std::round(v)); }

// The view of a run, for the mapping.
struct ViewAt {
  // s is the width of one pixel in function units, and (vx, vy) is the point shown at column 319,
  // row 239. In the start view x = 3 falls on column 319 + 100 = 419 and y = 3 on row 239 - 100 =
  // 139, since rows count downwards.
  real s = 0.03, vx = 0, vy = 0;
  int Col(real x) const { return 319 + R((x - vx) / s); }
  int Row(real y) const { return 239 - R((y - vy) / s); }
};

// ---------------------------------------------------------------------------
// Screens.

// The colours the styles give the panel ink and fill.
int StyleInk(int style) { return style == 1 ? LightGray : style == 2 ? Blue : Yellow; }
// Goes with StyleInk: both must be asked with the same style number to repaint a panel.
int StyleFill(int style) { return style == 1 ? Black : style == 2 ? White : DarkGray; }

// Code page 866 bytes of a UTF-8 text (Cyrillic and ASCII only).
std::string Cp866(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      i++;
      continue;
    }
    // Joins a two-byte UTF-8 sequence: D0 98 gives 0x10 << 6 | 0x18 = 0x418, which becomes byte
    // 0x88 below. The second byte is read without a length check, so the text must not end in the
    // middle of a letter.
    const unsigned code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
    i += 2;
    // Code page 866 keeps the Cyrillic letters in two runs, 0x80 to 0xAF and 0xE0 to 0xEF, hence
    // two ranges. A two-byte character outside both is dropped.
    if (code >= 0x410 && code <= 0x43F) out += static_cast<char>(0x80 + (code - 0x410));
    else if (code >= 0x440 && code <= 0x44F) out += static_cast<char>(0xE0 + (code - 0x440));
  }
  return out;
}

// ---------------------------------------------------------------------------
// The dialogs: prompt and opening text of each box, in order, in every
// language.

struct DialogStep {
  // One box to look at: the menu choice that leads to it, the answers that get past the earlier
  // boxes, and what it must then show.
  int menu, item;
  std::vector<std::string> before;  // answers to the boxes before this one
  std::string prompt[3];            // English, Russian (UTF-8), Latin letters
  std::string opening;              // the text the box opens with
  bool research = false;            // the research boxes are 200 wide, not 300
};

// Stops each script at a box and reads that box off the screen. A refused answer is tested by
// giving it in the list before: order 8 or 0 brings the same box back with the refused text in it,
// while the parameter box opens with 0 again after 1/0.
TEST(CalculusCommands, DialogsOpenInOrderWithTheirPromptsAndDefaults) {
  const std::string integralA[3] = {"Integral from: a = ", "Интеграл от: a = ", "Integral ot: a = "};
  const std::string integralB[3] = {"Integral to: b = ", "Интеграл до: b = ", "Integral do: b = "};
  const std::string integralN[3] = {"Number of breakes: n = ", "Число отрезков: n = ", "Chislo otrezkov: n = "};
  const std::string touch[3] = {"Input X of touch", "Введите абсциссу точки касания", "Vvedite abscissy njxrb kasania"};
  const std::string order[3] = {"Build f`(x)", "Производная", "Proizvodnaia"};
  const std::string param[3] = {"Input paramert", "Введите параметр", "Vvedite parametr"};
  const std::string r1 = "Reserch from: X1 = ", r2 = "Reserch to: X2 = ", r3 = "Reserch step: H = ";
  const std::vector<DialogStep> steps = {
      {3, 1, {}, {integralA[0], integralA[1], integralA[2]}, "-2"},
      {3, 2, {"7"}, {integralB[0], integralB[1], integralB[2]}, "2"},
      {3, 3, {"7", "8"}, {integralN[0], integralN[1], integralN[2]}, "5"},
      {3, 1, {"", "", "0"}, {integralN[0], integralN[1], integralN[2]}, "0"},  // refused, shown again
      {4, 1, {}, {r1, r1, r1}, "-10", true},
      {4, 1, {"-3"}, {r2, r2, r2}, "10", true},
      {4, 1, {"-3", "3"}, {r3, r3, r3}, "0.01", true},
      {4, 2, {}, {touch[0], touch[1], touch[2]}, "0"},
      {4, 4, {}, {order[0], order[1], order[2]}, "1"},
      {4, 4, {"8"}, {order[0], order[1], order[2]}, "8"},
      {4, 4, {"0"}, {order[0], order[1], order[2]}, "0"},
      {5, 7, {}, {param[0], param[1], param[2]}, "0"},
      {5, 7, {"1/0"}, {param[0], param[1], param[2]}, "0"},
  };
  for (int language = 1; language <= 3; language++) {
    for (const DialogStep& d : steps) {
      Script s = Prefix(1, language);
      Choose(s, language, d.menu, d.item);
      Answer(s, d.before);
      // The script ends with the box open.
      RunResult r = RunPlotter(s, WithFunction("x*x"));
      const std::string where = std::to_string(language) + " " + std::to_string(d.menu) + "." +
                                std::to_string(d.item) + " after " + std::to_string(d.before.size());
      // The box is still waiting for input, so the run ends for want of script steps and not by
      // leaving the program.
      EXPECT_EQ(r.End, RunEnd::ScriptUsedUp) << where;
      const Screen screen = CaptureScreen();
      // The screen font is indexed by code page 866 bytes, so only the Russian prompt needs
      // converting; it also makes the length below count letters and not UTF-8 bytes.
      const std::string prompt = language == 2 ? Cp866(d.prompt[1]) : d.prompt[language - 1];
      const int half = d.research ? 100 : 150;
      // Prompt centred 15 rows above the box's middle row 239; the field's
      // text 20 columns right of the box's left edge, row 250.
      EXPECT_TRUE(RegionMatchesText(screen, 319 - 4 * static_cast<int>(prompt.size()), 224, prompt, LightGray))
          << where;
      EXPECT_TRUE(RegionMatchesText(screen, 319 - half + 20, 250, d.opening, LightGray)) << where;
      // The box's frame.
      EXPECT_EQ(screen.At(319 - half, 199), LightGray) << where;
      // The opposite corner fixes the box's size, and the pixel checked next, just inside the left
      // edge, shows that the frame is one pixel thick around a black fill.
      EXPECT_EQ(screen.At(319 + half, 279), LightGray) << where;
      EXPECT_EQ(screen.At(319 - half + 1, 230), Black) << where;
    }
  }
}

// ---------------------------------------------------------------------------
// Integral: the panel, and nothing else, in every style and language.

real Value(const std::string& expression) {
  // Turns a typed limit such as P or P/2 into a number; x is 0 and the error is ignored, so it
  // suits constant expressions only.
  int e = 0;
  return EvalExpression(0, 0, expression, e);
}

// Both ends count, so this adds count + 1 points, and a count of -1 gives 0. Each x is worked out
// from i instead of by repeated adding, which keeps rounding from building up.
real Sum(const std::string& t, real x0, real h, int count) {
  real sum = 0;
  for (int i = 0; i <= count; i++) sum = sum + F(t, x0 + i * h);
  return sum;
}
// The three rules by menu item: midpoints, trapezoids, and Simpson's with the midpoints weighted
// 4. For x*x from -2 to 2 with n = 5 they give 5.12, 5.76 and 5.3333. With a > b the step h is
// negative and the same sums run downwards.
real Rule(const std::string& t, real a, real b, int n, int rule) {
  const real h = (b - a) / n;
  const real mid = a + (b - a) / (2 * n);
  if (rule == 1) return h * Sum(t, mid, h, n - 1);
  // The points strictly between the limits number n - 1. For n = 1 the count passed is -1 and the
  // sum is empty, as it must be.
  const real inner = Sum(t, a + h, h, n - 2);
  const real fb = F(t, b);
  const real fa = F(t, a);
  if (rule == 2) return h * ((fa + fb) / 2 + inner);
  const real m = 4 * Sum(t, mid, h, n - 1);
  return ((fa + fb) + 2 * inner + m) * ((b - a) / (6 * n));
}

TEST(CalculusCommands, IntegralPanelIsTheOnlyChangeInEveryStyleAndLanguage) {
  const std::string prefix[3] = {"Integral is ", Cp866("Интеграл равен "), "Integral raven "};
  struct Case {
    std::string text;
    int rule;
    std::vector<std::string> answers;  // a, b, n as typed ("" keeps the default)
    std::string a, b;                  // the limits as expressions
    int n;
  };
  const Case cases[] = {
      {"x*x", 1, {"", "", ""}, "-2", "2", 5},
      {"x*x", 2, {"", "", ""}, "-2", "2", 5},
      {"x*x", 3, {"", "", ""}, "-2", "2", 5},
      {"sin(x)", 3, {"0", "P", "7"}, "0", "P", 7},
      {"ln(x)", 2, {"2", "-1", "4"}, "2", "-1", 4},  // a > b, points without a value
      {"x", 1, {"", "", "-1", "0", "1"}, "-2", "2", 1},  // n below 1 is asked again
  };
  for (int style = 1; style <= 3; style++) {
    for (int language = 1; language <= 3; language++) {
      for (const Case& c : cases) {
        // Taken with the same style, language and function as the run, so the result panel is the
        // one thing left to differ.
        const Screen base = Baseline(style, language, WithFunction(c.text));
        Script s = Prefix(style, language);
        Choose(s, language, MenuIntegral, c.rule);
        Answer(s, c.answers);
        RunEnd end{};
        const Screen got = RunAndCapture(s, WithFunction(c.text), &end);
        const std::string where = std::to_string(style) + " " + std::to_string(language) + " " + c.text +
                                  " rule " + std::to_string(c.rule);
        EXPECT_EQ(end, RunEnd::Exit) << where;
        // The limits go through the same evaluator as typed text, so P here is exactly the value
        // the dialog gets.
        const real v = Rule(c.text, Value(c.a), Value(c.b), c.n, c.rule);
        const std::string label = prefix[language - 1] + RealToStr(v);
        // The panel is given as 45 pixels wide and grows with its label, so the label has to match
        // to the last digit for the pixels to agree.
        const Screen want = Paint(base, [&] { DrawPanel(5, 20, 50, 40, StyleInk(style), StyleFill(style), label); });
        EXPECT_EQ(ScreenDifference(got, want), 0) << where << " " << label << " " << FirstDifference(got, want);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Commands that do nothing for implicit and parametric texts or an empty
// list.

TEST(CalculusCommands, NothingHappensWithoutAPlainFunction) {
  struct Pick {
    int menu, item;
  };
  // All items of the integral and research menus, each tried against every list below.
  const Pick picks[] = {{3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}};
  const std::vector<std::function<void()>> lists = {
      [] {}, WithFunction("x*x+y*y-4"), WithFunction("cos(t);sin(t)"), WithFunction("x;y")};
  for (size_t l = 0; l < lists.size(); l++) {
    // Each list has its own start screen, because the texts that these commands ignore may still
    // be plotted at start-up.
    const Screen base = Baseline(1, 1, lists[l]);
    for (const Pick& p : picks) {
      // No Prefix here: the script starts in style 1 and language 1, the pair the baseline was
      // taken with.
      Script s;
      Choose(s, 1, p.menu, p.item);
      RunEnd end{};
      const Screen got = RunAndCapture(s, lists[l], &end);
      EXPECT_EQ(end, RunEnd::Exit) << l << " " << p.menu << "." << p.item;
      EXPECT_EQ(ScreenDifference(got, base), 0) << l << " " << p.menu << "." << p.item;
    }
  }
  // The parameter items need a function, of any kind.
  const Screen base = Baseline(1, 1, {});
  for (int item = 1; item <= 10; item++) {
    Script s;
    Choose(s, 1, MenuParameters, item);
    RunEnd end{};
    EXPECT_EQ(ScreenDifference(RunAndCapture(s, {}, &end), base), 0) << item;
    EXPECT_EQ(end, RunEnd::Exit) << item;
  }
}

// ---------------------------------------------------------------------------
// Tangent, derivative, antiderivative and asymptotes: the whole screen.

// The line y = k x + b from edge to edge in the current colour.
void StraightLine(const ViewAt& v, real k, real b) {
  // A shallow line is cut at the left and right edges, a steep one at the bottom and top, so the
  // ends stay near the screen and the division by k never meets zero. In the start view y = 2x - 1
  // is steep: it meets y = -7.185 at column 216 and y = 7.185 at column 455.
  if (std::fabs(k) < 1) {
    const real xl = v.vx - 639 * v.s / 2, xr = v.vx + 639 * v.s / 2;
    Line(0, v.Row(k * xl + b), 639, v.Row(k * xr + b));
  } else {
    const real yb = v.vy - 479 * v.s / 2, yt = v.vy + 479 * v.s / 2;
    Line(v.Col((yb - b) / k), 479, v.Col((yt - b) / k), 0);
  }
}

// What the tangent command paints: a small circle in the panel ink at the point of touch, then the
// line in magenta over it.
void TangentPicture(const ViewAt& v, const std::string& t, real x0, int ink) {
  int err = 0;
  const real k = Backward(t, x0, err);
  // Without a slope nothing at all is painted, not even the circle. ln(x) at 0.0005 takes this
  // way, since x - 0.001 is negative.
  if (err) return;
  const real y0 = F(t, x0);
  SetColor(ink);
  // The circle sits one column right of the mapped point: x = 1 in the start view gives 319 + 33 +
  // 1 = 353.
  Circle(319 + R((x0 - v.vx) / v.s) + 1, v.Row(y0), 2);
  SetColor(Magenta);
  StraightLine(v, k, y0 - k * x0);
}

// Row offsets stay reals: far off the screen they need not fit an int;
// such rows are clipped whatever their exact value.
int RowAt(real p) { return ClampToInt32(239 - p); }

void DerivativePicture(const ViewAt& v, const std::string& t, int n) {
  SetColor(LightGreen);
  // The view's centre in pixels from the origin. The loop counts columns from the origin as well,
  // so samples stay at whole multiples of the scale wherever the view has moved.
  const real a = v.vx / v.s, b = v.vy / v.s;
  real pPrev = 0;
  bool errPrev = false;
  // In the start view i runs from -320 to 320, that is from column -1 to column 639; the first
  // turn only supplies the left end of the first segment.
  for (int i = R(a - 319.5); i <= R(a + 319.5); i++) {
    int err = 0;
    // The value is taken at i - 1 although it is drawn at i, one column to the right. The step n /
    // 50 is 0.04 for the second derivative.
    const real d = Nth(t, (i - 1) * v.s, n / 50.0, n, err);
    const real p = std::round(d / v.s - b);
    // A segment needs a value at both ends and a jump below 1000 rows; this is what leaves the
    // curve open at a pole such as that of 1/x.
    if (i != R(a - 319.5) && std::fabs(p - pPrev) < 1000 && !err && !errPrev)
      Line(319 + R((i - 1) - a), RowAt(pPrev), 319 + R(i - a), RowAt(p));
    pPrev = p;
    errPrev = err;
  }
}

// Sums the function outwards from x = 0, first to the left and then to the right. Adding one value
// per column already gives the height in pixels, because the column width and the vertical scale
// cancel: for the function 1 the curve climbs one row per column.
void AntiderivativePicture(const ViewAt& v, const std::string& t) {
  SetColor(LightBlue);
  const real a = v.vx / v.s, b = v.vy / v.s;
  // Samples are moved off the exact grid points, so 1/x is not asked for its value at 0.
  const real eps = 0.000001;
  for (int pass = -1; pass <= 1; pass += 2) {
    // Each pass starts again from zero, which makes both halves meet at the origin.
    real S = 0;
    real pPrev = std::round(-b);
    PutPixel(v.Col(0), v.Row(0), LightBlue);
    // With the view centred at x = 15 the left pass would end near i = 181, so it does nothing,
    // while the right pass still adds up from 0 through columns that are off the screen.
    const int last = pass < 0 ? R(a - 319.5) : R(a + 319.5);
    for (int i = 0; pass < 0 ? i >= last : i <= last; i += pass) {
      int e = 0;
      const real shifted = F(t, (i - 1) * v.s + eps, e);
      if (pass < 0) {
        S = S - shifted;
        if (e) S = S + F(t, (i - 1) * v.s);
      } else {
        S = S + shifted;
        if (e) S = S - F(t, (i - 1) * v.s);
      }
      const real p = std::round(S - b);
      // Only the jump is tested here; unlike in the derivative, an evaluation error does not break
      // the curve by itself.
      if (std::fabs(p - pPrev) < 1000) {
        if (pass < 0)
          Line(319 + R((i - 1) - a), RowAt(p), 319 + R(i - a), RowAt(pPrev));
        else
          Line(319 + R((i - 1) - a), RowAt(pPrev), 319 + R(i - a), RowAt(p));
      }
      pPrev = p;
    }
  }
}

void AsymptotePicture(const ViewAt& v, const std::string& t) {
  // The style stays in force for every later Line, so it is set back to solid at the end.
  SetLineStyle(DashedLn, 5000, NormWidth);
  // The slope between x = 250 and x = 500, the difference divided by 250; the intercept then
  // follows from the value at 500. For x+1/x this gives k = 0.999992, not exactly 1.
  real k = (F(t, 500) - F(t, 250)) * 2 / 500;
  SetColor(LightGreen);
  StraightLine(v, k, F(t, 500) - 500 * k);
  // The same on the left side; the factor -2 is there because the way from -250 to -500 is
  // negative.
  k = (F(t, -500) - F(t, -250)) * (-2) / 500;
  SetColor(Red);
  StraightLine(v, k, F(t, -500) + 500 * k);
  SetLineStyle(SolidLn, 0, NormWidth);
}

// A Zoom and a Move To before the command, when the view is not the start
// view.
Script& MoveTo(Script& s, const ViewAt& v) {
  // A value equal to the start view's is not typed, so a plain case opens no extra dialog.
  if (v.s != 0.03) {
    Choose(s, 1, MenuView, ItemZoom);
    Answer(s, {RealToStr(v.s)});
  }
  if (v.vx == 0 && v.vy == 0) return s;
  Choose(s, 1, MenuView, ItemMoveTo);
  return Answer(s, {RealToStr(v.vx), RealToStr(v.vy)});
}

// The research title is redrawn in normal colours when the mouse leaves
// the bar after the command; nothing else of the bar.
Rect ResearchTitle() { return {BarTitleLeft(1, 4), 3, BarTitleRight(1, 4), 17}; }

// Each case runs twice, with and without the command, and the command's picture is painted over
// the screen of the run without it.
TEST(CalculusCommands, TangentDerivativeAntiderivativeAndAsymptotesAsDrawn) {
  struct Case {
    std::string name, text;
    int item;
    std::vector<std::string> answers;
    ViewAt view;
    std::function<void(const ViewAt&, int style)> picture;
    // True when the frame areas show their own pixels again over the picture; for the asymptotes
    // only the menu title does.
    bool repaints;
  };
  // These helpers return closures that copy the text and the numbers, since their arguments are
  // gone by the time a picture is painted.
  auto tangent = [](const std::string& t, const std::string& x0) {
    return [t, x0](const ViewAt& v, int style) { TangentPicture(v, t, Value(x0), StyleInk(style)); };
  };
  auto derivative = [](const std::string& t, int n) {
    return [t, n](const ViewAt& v, int) { DerivativePicture(v, t, n); };
  };
  auto anti = [](const std::string& t) { return [t](const ViewAt& v, int) { AntiderivativePicture(v, t); }; };
  auto asym = [](const std::string& t) { return [t](const ViewAt& v, int) { AsymptotePicture(v, t); }; };
  const ViewAt start;
  const ViewAt moved{0.03, 1.5, -0.7};
  const ViewAt zoomed{0.05, 10.4, 3};
  const std::vector<Case> cases = {
      {"tangent x*x at 1", "x*x", 2, {"1"}, start, tangent("x*x", "1"), true},
      {"tangent x*x at 0", "x*x", 2, {""}, start, tangent("x*x", "0"), true},
      {"tangent sin at P/2", "sin(x)", 2, {"P/2"}, start, tangent("sin(x)", "P/2"), true},
      {"tangent ln at 0.0005", "ln(x)", 2, {"0.0005"}, start, tangent("ln(x)", "0.0005"), true},
      {"tangent 1/x at 2 moved", "1/x", 2, {"2"}, moved, tangent("1/x", "2"), true},
      {"tangent x at 12 off the screen", "x", 2, {"12"}, start, tangent("x", "12"), true},
      {"tangent x*x*x at -1 zoomed moved", "x*x*x", 2, {"-1"}, zoomed, tangent("x*x*x", "-1"), true},
      {"f' x*x", "x*x", 4, {""}, start, derivative("x*x", 1), true},
      {"f'' x*x", "x*x", 4, {"2"}, start, derivative("x*x", 2), true},
      {"f''' sin", "sin(x)", 4, {"3"}, start, derivative("sin(x)", 3), true},
      {"f' e(x)", "e(x)", 4, {"1"}, start, derivative("e(x)", 1), true},
      {"f' -e(x)", "-e(x)", 4, {"1"}, start, derivative("-e(x)", 1), true},
      {"f' ln moved", "ln(x)", 4, {"9", "1"}, moved, derivative("ln(x)", 1), true},
      {"f' e(x) zoomed moved", "e(x)", 4, {"1"}, zoomed, derivative("e(x)", 1), true},
      {"f' -e(x) zoomed moved", "-e(x)", 4, {"1"}, zoomed, derivative("-e(x)", 1), true},
      {"f x*x*x*x zoomed moved", "x*x*x*x", 4, {"4"}, zoomed, derivative("x*x*x*x", 4), true},
      {"f' 1/x", "1/x", 4, {"1"}, start, derivative("1/x", 1), true},
      {"F 1", "1", 5, {}, start, anti("1"), true},
      {"F 1/x", "1/x", 5, {}, start, anti("1/x"), true},
      {"F cos moved", "cos(x)", 5, {}, moved, anti("cos(x)"), true},
      {"F ln", "ln(x)", 5, {}, start, anti("ln(x)"), true},
      {"F e(x) zoomed moved", "e(x)", 5, {}, zoomed, anti("e(x)"), true},
      {"F x right of the screen moved", "x", 5, {}, ViewAt{0.03, 15, 0}, anti("x"), true},
      {"asymptotes x+1/x", "x+1/x", 3, {}, start, asym("x+1/x"), false},
      {"asymptotes 2*x-3+1/x", "2*x-3+1/x", 3, {}, moved, asym("2*x-3+1/x"), false},
      {"asymptotes 0.5*x+1", "0.5*x+1", 3, {}, start, asym("0.5*x+1"), false},
  };
  for (int style = 1; style <= 3; style++) {
    for (const Case& c : cases) {
      // Styles 2 and 3 run only the cases whose name holds "moved", "x*x" or "F 1".
      if (style > 1 && c.name.find("moved") == std::string::npos && c.name.find("x*x") == std::string::npos &&
          c.name.find("F 1") == std::string::npos)
        continue;  // the other styles on a few cases only
      Script before = Prefix(style, 1);
      MoveTo(before, c.view);
      RunEnd end{};
      // Captured after the zoom and the move, so their effect belongs to the base and not to the
      // expected picture.
      const Screen baseView = RunAndCapture(before, WithFunction(c.text), &end);
      Script s = before;
      Choose(s, 1, MenuResearch, c.item);
      Answer(s, c.answers);
      const Screen got = RunAndCapture(s, WithFunction(c.text), &end);
      EXPECT_EQ(end, RunEnd::Exit) << c.name;
      std::vector<Rect> keep = c.repaints ? FrameRects : std::vector<Rect>{ResearchTitle()};
      ViewAt v = c.view;
      const Screen want = Paint(baseView, [&] { c.picture(v, style); }, keep);
      EXPECT_EQ(ScreenDifference(got, want), 0) << c.name << " style " << style << " " << FirstDifference(got, want);
    }
  }
}

TEST(CalculusCommands, LinesAfterTheDashedAsymptotesAreSolidAgain) {
  // Asymptotes, then a tangent and the derivative: both drawn solid.
  const ViewAt v;
  Script s;
  Choose(s, 1, MenuResearch, ItemAsymptotes);
  Choose(s, 1, MenuResearch, ItemTangent);
  Answer(s, {"1"});
  Choose(s, 1, MenuResearch, ItemDerivative);
  Answer(s, {""});
  const Screen got = RunAndCapture(s, WithFunction("x+1/x"));
  const Screen want = Paint(
      Baseline(1, 1, WithFunction("x+1/x")),
      [&] {
        // Painted in the order the commands were chosen, as later lines cover earlier ones where
        // they cross. LightGray is the ink of style 1.
        AsymptotePicture(v, "x+1/x");
        TangentPicture(v, "x+1/x", 1, LightGray);
        DerivativePicture(v, "x+1/x", 1);
      },
      FrameRects);
  EXPECT_EQ(ScreenDifference(got, want), 0) << FirstDifference(got, want);
}

// ---------------------------------------------------------------------------
// Research: the white graph, the parity panel and the marks.

struct Pt {
  real x, y;
};

// Walks from x1 in steps of h and reports a turn when two successive differences have opposite
// signs. With (x-1)*(x-1) from 0 in steps of 0.5 the sign changes at x = 1.5, which is reached for
// X2 = 1.6 but not for X2 = 1.5. If x2 is not above x1 the lists stay empty.
void Extrema(const std::string& t, real x1, real x2, real h, std::vector<Pt>& maxima, std::vector<Pt>& minima) {
  real x = x1;
  // Starts one step before the range so that the first point already has a difference; dPrev is 0
  // there, so it cannot count as a turn.
  real f = F(t, x1 - h);
  real dPrev = 0;
  while (x < x2) {
    const real fPrev = f;
    int e = 0;
    f = F(t, x, e);
    const real d = f - fPrev;
    if (e == 0 && d * dPrev < 0) {
      // The turn is placed at whichever of 100 points in the last step has the flattest slope.
      // Only slopes below 10 qualify, so a jump between steep branches gives no mark.
      real best = 10, xBest = 0;
      bool found = false;
      for (int j = 1; j <= 100; j++) {
        const real xx = (x - h) + j * h / 100;
        int e2 = 0;
        const real g = Backward(t, xx, e2);
        if (std::fabs(g) < best && e2 == 0) {
          best = std::fabs(g);
          xBest = xx;
          found = true;
        }
      }
      if (found) {
        // A fall after a rise is a maximum. Each list stops at 20 points.
        std::vector<Pt>& list = d < 0 ? maxima : minima;
        if (list.size() < 20) list.push_back({xBest, F(t, xBest)});
      }
    }
    dPrev = d;
    x = x + h;
  }
}

std::string Parity(const std::string& t, real scale) {
  int k = 1;
  int err = 1;
  // Looks for the first whole x from 1 to 319 at which the function has a value.
  for (; k <= 319.5; k++) {
    F(t, k, err);
    if (err == 0) break;
  }
  // A function with no value at any of those points is reported as even, which is the answer for
  // ln(-x).
  if (err != 0) return "Chet";
  const real fp = F(t, k), fm = F(t, -k);
  int parity = 0;
  if (fp == fm) parity = 1;
  // Tested second, so it wins when both hold: x*x-1 is 0 at 1 and at -1 and is taken as odd, then
  // fails at the first point below and yields "Obsh20.06".
  if (-fm == fp) parity = -1;
  if (parity == 0) return "Obsh1";
  // Checks the guess at 160 points two pixels apart, comparing exactly. Points where -x has no
  // value are passed over, and the first mismatch is named in the text.
  for (int j = 1; j <= 160; j++) {
    const real x = j * scale * 2;
    const real p = F(t, x);
    int e = 0;
    const real m = F(t, -x, e);
    if (e == 0 && parity * m != p) return "Obsh2" + RealToStr(x);
  }
  return parity == 1 ? "Chet" : "Nechet";
}

void Mark(const ViewAt& v, const Pt& p, int colour) {
  const int c = v.Col(p.x), r = v.Row(p.y);
  SetColor(colour);
  Circle(c, r, 2);
  Circle(c, r, 5);
  // The colour number also places the label: LightGreen is 10 and puts it 9 rows above the point's
  // row, Blue is 1 and puts it 9 rows below.
  OutTextXY(c, r + 11 - 2 * colour, "(" + RealToStr(p.x) + ";" + RealToStr(p.y) + ")");
}

TEST(CalculusCommands, ResearchRedrawsGraphsInWhiteAndMarksWhatItFinds) {
  struct Case {
    std::string text;
    std::vector<std::string> answers;  // X1, X2, H as typed ("" keeps the default)
    // The same three values as numbers, defaults filled in; they must agree with the typed
    // answers.
    real x1, x2, h;
    std::string parity;                // what the panel must show
    size_t maxima, minima;
    ViewAt view;
  };
  const ViewAt start;
  const ViewAt moved{0.03, 1.5, -0.7};
  const std::vector<Case> cases = {
      {"sin(x)", {"", "", ""}, -10, 10, 0.01, "Nechet", 3, 3, start},
      {"x*x-1", {"", "", ""}, -10, 10, 0.01, "Obsh20.06", 0, 1, start},  // f(1) = f(-1) = 0: odd
      {"x*x-2", {"", "", ""}, -10, 10, 0.01, "Chet", 0, 1, start},
      {"x*x*x-3*x", {"-5", "5", "0.1"}, -5, 5, 0.1, "Nechet", 1, 1, start},
      {"x*x+x", {"", "", ""}, -10, 10, 0.01, "Obsh1", 0, 1, start},
      {"x*x+(x-1)*(x+1)*x", {"", "", ""}, -10, 10, 0.01, "Obsh20.06", 1, 1, start},
      {"cos(x)", {"5", "-5", ""}, 5, -5, 0.01, "Chet", 0, 0, start},  // X2 <= X1: no marks
      {"cos(x)+1", {"-4", "4", "0.05"}, -4, 4, 0.05, "Chet", 1, 2, moved},
      {"ln(-x)", {"", "", ""}, -10, 10, 0.01, "Chet", 0, 0, start},
      // The last test point is 160 * 2 * 0.03 = 9.6.
      {"x*x+e((x-9.6)*(9.6-x)*1000000)", {"1", "2", ""}, 1, 2, 0.01, "Obsh29.6", 0, 0, start},
      // The scan stops before X2: the turn at 1.5 is seen only when X2 > 1.5.
      {"(x-1)*(x-1)", {"0", "1.5", "0.5"}, 0, 1.5, 0.5, "Obsh1", 0, 0, start},
      {"(x-1)*(x-1)", {"0", "1.6", "0.5"}, 0, 1.6, 0.5, "Obsh1", 0, 1, start},
  };
  for (int style = 1; style <= 3; style++) {
    for (const Case& c : cases) {
      if (style > 1 && c.text != "sin(x)" && c.text != "cos(x)+1") continue;
      Script before = Prefix(style, 1);
      MoveTo(before, c.view);
      const Screen base = RunAndCapture(before, WithFunction(c.text));
      Script s = before;
      Choose(s, 1, MenuResearch, ItemResearch);
      Answer(s, c.answers);
      RunEnd end{};
      const Screen got = RunAndCapture(s, WithFunction(c.text), &end);
      EXPECT_EQ(end, RunEnd::Exit) << c.text;
      std::vector<Pt> maxima, minima;
      Extrema(c.text, c.x1, c.x2, c.h, maxima, minima);
      // The helpers' results are held against figures written in the table, so a mistake in a
      // helper cannot quietly become the expected picture.
      EXPECT_EQ(maxima.size(), c.maxima) << c.text;
      EXPECT_EQ(minima.size(), c.minima) << c.text;
      EXPECT_EQ(Parity(c.text, c.view.s), c.parity) << c.text;
      const ViewAt v = c.view;
      const Screen want = Paint(
          base,
          [&] {
            // The graph of the text in white, drawn by the graph plot.
            ResetGraphs();
            // The graph plot reads its view from these globals, so they are set before the call
            // and reset right after it, or the next case would inherit them.
            ViewScale = v.s;
            ViewCentreX = v.vx;
            ViewCentreY = v.vy;
            PlotGraph(c.text, White);
            ResetView();
            // Buttons and status line again, not the menu bar.
            for (size_t r = 1; r < FrameRects.size(); r++)
              for (int y = FrameRects[r].y1; y <= FrameRects[r].y2; y++)
                for (int x = FrameRects[r].x1; x <= FrameRects[r].x2; x++) PutPixel(x, y, base.At(x, y));
            // The panel and the marks come after the frame is put back, so they stay on top
            // wherever they overlap it.
            DrawPanel(539, 20, 634, 40, StyleInk(style), StyleFill(style), c.parity);
            for (const Pt& p : maxima) Mark(v, p, LightGreen);
            for (const Pt& p : minima) Mark(v, p, Blue);
          },
          {ResearchTitle()});
      EXPECT_EQ(ScreenDifference(got, want), 0) << c.text << " style " << style << " " << FirstDifference(got, want);
    }
  }
}

// ---------------------------------------------------------------------------
// The cursor is shown again after every command.

TEST(CalculusCommands, CursorIsShownAgainAfterEveryCommand) {
  struct Case {
    int menu, item;
    std::vector<std::string> answers;
  };
  // The lists include refused answers (0 pieces, order 9) and a tangent at -1, where ln(x) has no
  // value, so the early ways out of a command are covered too.
  const Case cases[] = {{3, 1, {"", "", "0", "3"}}, {4, 1, {"", "", ""}}, {4, 2, {"1"}}, {4, 2, {"-1"}},
                        {4, 3, {}},                 {4, 4, {"9", "2"}},  {4, 5, {}},    {5, 7, {"2"}}};
  for (const char* text : {"x*x", "ln(x)"}) {
    for (const Case& c : cases) {
      Script s;
      Choose(s, 1, c.menu, c.item);
      Answer(s, c.answers);
      s.MouseMove(600, 300).Wait(SettleMs);
      RunResult r = RunPlotter(s, WithFunction(text));
      EXPECT_EQ(r.End, RunEnd::ScriptUsedUp) << c.menu << "." << c.item;
      // Hides and shows have to balance; a command that returned while the cursor was still hidden
      // would leave another count.
      EXPECT_EQ(HeadlessMouseShowCount(), 0) << text << " " << c.menu << "." << c.item;
    }
  }
}

}  // namespace
