// Every command of every menu at views far from the start: centres of
// +-1e15, +-1e10 and 0 with scales from 1e-12 to 1e12, set as start-up
// view settings, then the pan and zoom keys pressed from there and the
// function drawn once more. Each run must end normally with the screen left
// sane: only palette colours, the cursor's show counter at rest, a view
// that can still be drawn, and the menu bar and status line exactly as the
// same run leaves them at the start view.
//
// The answers are small (few parts, short scans, small rectangles), so the
// whole table stays quick under the sanitizers; one test case per command
// lets ctest run them side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/crt.h"
#include "plotter/plot/view.h"
#include "tests/plotter/plotter_support.h"

namespace {

struct FarView {
  real centre;  // the view centre is (centre, -centre)
  real scale;
  // The same numbers as a user types them. The evaluator holds every
  // number within +-1999999999, so Move To and Zoom answers reach only that
  // far; the start-up settings and the keys reach further.
  const char* centreText;
  const char* scaleText;
};

constexpr real Centres[] = {1e15, -1e15, 1e10, -1e10, 0};
constexpr const char* CentreTexts[] = {"1000000000000000", "-1000000000000000", "10000000000", "-10000000000", "0"};
constexpr real Scales[] = {1e-12, 1e-3, 0.03, 1e6, 1e12};
constexpr const char* ScaleTexts[] = {"0.000000000001", "0.001", "0.03", "1000000", "1000000000000"};

std::vector<FarView> FarViews() {
  std::vector<FarView> views;
  for (int c = 0; c < 5; c++)
    for (int k = 0; k < 5; k++) views.push_back({Centres[c], Scales[k], CentreTexts[c], ScaleTexts[k]});
  return views;
}

// The negated centre as typed.
std::string Negated(const std::string& text) {
  if (text == "0") return text;
  return text[0] == '-' ? text.substr(1) : "-" + text;
}

// The answers Space needs to draw a text: the t range and steps of a
// curve, the factor and the rectangle of an implicit plot (40 pixels a
// side at the view's scale).
std::vector<std::string> DrawAnswers(const std::string& text, const FarView& v) {
  if (text.find('y') != std::string::npos) {
    const std::string side = std::string("40*") + v.scaleText;
    return {"10", side, side};
  }
  if (text.find(';') != std::string::npos) return {"-3", "3", "40"};
  return {};
}

struct FarCommand {
  const char* name;
  const char* text;  // the one function of the list
  std::function<void(Script&, const FarView&)> command;
};

// The command's name in test reports.
void PrintTo(const FarCommand& c, std::ostream* os) { *os << c.name; }

void Space(Script& s, const std::string& text, const FarView& v) {
  s.Byte(' ').Wait(SettleMs);
  Answer(s, DrawAnswers(text, v));
}

void Menu(Script& s, int menu, int item, const std::vector<std::string>& answers) {
  ChooseMenu(s, menu, item);
  Answer(s, answers);
}

const char* const Plain = "sin(x)*x";

std::vector<FarCommand> FarCommands() {
  std::vector<FarCommand> c = {
      {"Graph", Plain, [](Script& s, const FarView& v) { Space(s, Plain, v); }},
      {"Parametric", "6*cos(t);6*sin(t)",
       [](Script& s, const FarView& v) { Space(s, "6*cos(t);6*sin(t)", v); }},
      {"Implicit", "x*x+y*y-1", [](Script& s, const FarView& v) { Space(s, "x*x+y*y-1", v); }},
      {"Create", Plain, [](Script& s, const FarView&) { Menu(s, MenuFunction, ItemCreate, {"1/x"}); }},
      {"Edit", Plain, [](Script& s, const FarView&) { Menu(s, MenuFunction, ItemEdit, {"ln(x)"}); }},
      {"Copy", Plain, [](Script& s, const FarView&) { Menu(s, MenuFunction, ItemCopy, {}); }},
      {"Delete", Plain, [](Script& s, const FarView&) { Menu(s, MenuFunction, ItemDelete, {}); }},
      {"Surface3D", Plain,
       [](Script& s, const FarView&) {
         Menu(s, MenuFunction, Item3D, {"4", "8", "2"});
         s.Wait(200);
         for (unsigned char scan : {kScanUp, kScanDown, kScanLeft, kScanRight}) s.Extended(scan).Wait(5);
         s.Type(std::string(45, '+')).Wait(100);  // up to the largest zoom
         s.Type("4682-").Wait(20);
         s.Byte(' ').Wait(200).Byte('q').Wait(5);  // the coloured picture, a key
         s.Enter().Wait(200).Byte('q').Wait(5);    // the plain one
         s.Esc().Wait(SettleMs);
       }},
      {"ShowFunction", Plain, [](Script& s, const FarView&) { Menu(s, MenuView, ItemShowFunction, {}); }},
      {"Refresh", Plain, [](Script& s, const FarView&) { Menu(s, MenuView, ItemRefresh, {}); }},
      {"Zoom", Plain, [](Script& s, const FarView& v) { Menu(s, MenuView, ItemZoom, {v.scaleText}); }},
      {"MoveTo", Plain,
       [](Script& s, const FarView& v) { Menu(s, MenuView, ItemMoveTo, {v.centreText, Negated(v.centreText)}); }},
      {"Rectangles", Plain, [](Script& s, const FarView&) { Menu(s, MenuIntegral, ItemRectangles, {"-1", "1", "4"}); }},
      {"Trapezoids", Plain, [](Script& s, const FarView&) { Menu(s, MenuIntegral, ItemTrapezoids, {"-1", "1", "4"}); }},
      {"Simpson", Plain, [](Script& s, const FarView&) { Menu(s, MenuIntegral, ItemSimpson, {"-1", "1", "4"}); }},
      {"Research", Plain, [](Script& s, const FarView&) { Menu(s, MenuResearch, ItemResearch, {"-1", "1", "0.1"}); }},
      {"Tangent", Plain, [](Script& s, const FarView&) { Menu(s, MenuResearch, ItemTangent, {"1"}); }},
      {"Asymptotes", Plain, [](Script& s, const FarView&) { Menu(s, MenuResearch, ItemAsymptotes, {}); }},
      // The antiderivative walks up to a million columns from 0 at a far
      // view; a cheap text keeps that quick.
      {"Antiderivative", "x", [](Script& s, const FarView&) { Menu(s, MenuResearch, ItemAntiderivative, {}); }},
      {"Parameter", "a*x+sin(x)", [](Script& s, const FarView&) { Menu(s, MenuParameters, 1, {"2"}); }},
      {"Style", Plain, [](Script& s, const FarView&) { Menu(s, MenuStyles, ItemChangeStyle, {}); }},
      {"Language", Plain, [](Script& s, const FarView&) { Menu(s, MenuStyles, ItemChangeLanguage, {}); }},
  };
  for (int n = 1; n <= 7; n++) {
    static const char* const names[] = {"", "Derivative1", "Derivative2", "Derivative3", "Derivative4",
                                        "Derivative5", "Derivative6", "Derivative7"};
    c.push_back({names[n], Plain, [n](Script& s, const FarView&) {
                   Menu(s, MenuResearch, ItemDerivative, {std::to_string(n)});
                 }});
  }
  return c;
}

// The command, the pan and zoom keys from the view it left, the function
// drawn once more, Esc.
Script FarScript(const FarCommand& c, const FarView& v) {
  Script s;
  s.Wait(5);
  c.command(s, v);
  for (unsigned char scan : {kScanLeft, kScanUp}) s.Extended(scan).Wait(SettleMs);
  s.Type("++").Wait(SettleMs);
  for (unsigned char scan : {kScanRight, kScanDown, kScanDown}) s.Extended(scan).Wait(SettleMs);
  s.Type("---").Wait(SettleMs);
  Space(s, c.text, v);
  return s.Esc();
}

// What a run leaves that must not depend on the view.
struct Frame {
  Screen MenuBar;
  Screen Previous;  // the two arrow buttons, with a picture column between them
  Screen Next;
  Screen Status;
};

Frame RunFar(const FarCommand& c, const FarView& v) {
  PlotterStart start;
  start.Functions = {c.text};
  start.ViewGiven = true;
  start.CentreX = v.centre;
  start.CentreY = -v.centre;
  start.Scale = v.scale;
  const RunResult r = RunHeadless(FarScript(c, v), [&] { PlotterMainWith(start); });
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 1);
  EXPECT_EQ(HeadlessMouseShowCount(), 0);
  EXPECT_TRUE(std::isfinite(ViewCentreX) && std::isfinite(ViewCentreY));
  EXPECT_TRUE(ViewScale >= MinViewScale && ViewScale <= MaxViewScale);
  int foreign = 0;
  for (int page = 0; page < 2; page++)
    for (int y = 0; y < HeadlessHeight(); y++)
      for (int x = 0; x < HeadlessWidth(); x++) foreign += HeadlessPixel(page, x, y) > 15;
  EXPECT_EQ(foreign, 0);
  const int maxX = HeadlessWidth() - 1, maxY = HeadlessHeight() - 1;
  return {CaptureRect(0, 0, maxX, 20), CaptureRect(10, maxY - 14, 24, maxY), CaptureRect(26, maxY - 14, 40, maxY),
          CaptureRect(42, maxY - 14, maxX - 14, maxY)};
}

class FarViewCommand : public testing::TestWithParam<FarCommand> {};

TEST_P(FarViewCommand, LeavesTheScreenSaneAtEveryView) {
  const FarCommand& c = GetParam();
  const Frame ordinary = RunFar(c, {0, 0.03, "0", "0.03"});
  for (const FarView& v : FarViews()) {
    SCOPED_TRACE("centre " + std::string(v.centreText) + ", scale " + v.scaleText);
    const Frame far = RunFar(c, v);
    EXPECT_EQ(ScreenDifference(far.MenuBar, ordinary.MenuBar), 0);
    EXPECT_EQ(ScreenDifference(far.Previous, ordinary.Previous), 0);
    EXPECT_EQ(ScreenDifference(far.Next, ordinary.Next), 0);
    EXPECT_EQ(ScreenDifference(far.Status, ordinary.Status), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMenu, FarViewCommand, testing::ValuesIn(FarCommands()),
                         [](const testing::TestParamInfo<FarCommand>& info) { return std::string(info.param.name); });

}  // namespace
