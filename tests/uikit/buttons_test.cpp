// The button table: registration, hit test, press animation, hover and
// removal.
#include <functional>

#include "tests/uikit/uikit_support.h"

namespace {

using ButtonsTest = UiKitTest;

// Colour 3 is none of the border or fill colours in the three pairs below, so a spot where no
// button was drawn reads {3, 3} and matches none of the states.
constexpr int Background = 3;

// Call this first inside a run body: it fills the whole page, so a button drawn before it would be
// painted over.
void StartOnBackground() {
  StartGraphics();
  FillBox(0, 0, GetMaxX(), GetMaxY(), Background);
}

// The colours a button shows: its border (top-left corner) and a fill
// pixel just inside it, away from the caption.
std::pair<int, int> Look(int left, int top) {
  // Reads the page as it is at the moment of the call, so a test copies the result inside the run
  // when later steps redraw the button. Look(100, 100) reads (100, 100) and (101, 101).
  return {HeadlessVisualPixel(left, top), HeadlessVisualPixel(left + 1, top + 1)};
}

// Each pair is {border, fill}. The three differ in both members, so a match names one state; the
// order matters, since 15 is the fill here and the border in Pressed.
const std::pair<int, int> Normal{0, 15};
const std::pair<int, int> Hovered{14, 8};
const std::pair<int, int> Pressed{15, 7};

TEST_F(ButtonsTest, AddButtonStoresTheRectanglePassedAndDraws) {
  std::pair<int, int> look;
  RunHeadless(Script{}, [&] {
    StartOnBackground();
    AddButton(100, 100, 180, 125, 1, "<");
    look = Look(100, 100);
  });
  EXPECT_EQ(ButtonCount, 1);
  EXPECT_EQ(Buttons[1].Left, 100);
  EXPECT_EQ(Buttons[1].Top, 100);
  // AddButton takes corners and the table keeps a size, right minus left: 180 - 100 = 80. The
  // right edge is therefore Left + Width, and it still belongs to the button.
  EXPECT_EQ(Buttons[1].Width, 80);
  EXPECT_EQ(Buttons[1].Height, 25);
  EXPECT_EQ(Buttons[1].Caption, "<");
  EXPECT_EQ(look, Normal);
}

TEST_F(ButtonsTest, WideCaptionDrawsWiderButHitsOnlyTheStoredRectangle) {
  int inStored = -1, inDrawnOnly = -1, drawnRight = -1;
  RunHeadless(Script{}, [&] {
    StartOnBackground();
    AddButton(100, 100, 120, 120, 1, "Wide caption");  // 96 pixels of text
    // The drawn right border lies 6 pixels past the text, at x = 202, while the stored rectangle
    // ends at x = 120. That is why x = 150 below is on the drawn button and yet a miss.
    drawnRight = HeadlessVisualPixel(100 + 6 + 96, 110);
    inStored = ButtonClicked(120, 120);
    inDrawnOnly = ButtonClicked(150, 110);
  });
  EXPECT_EQ(drawnRight, 0);
  EXPECT_EQ(inStored, 1);
  EXPECT_EQ(inDrawnOnly, 0);
}

// A point and whether the rectangle (100, 100)-(180, 125) holds it, edges included.
struct HitCase {
  int x, y;
  bool inside;
};

TEST_F(ButtonsTest, HitTestIncludesEveryEdge) {
  const std::vector<HitCase> cases = {
      {100, 100, true},  {180, 125, true},  {180, 100, true},  {100, 125, true},
      {140, 112, true},  {99, 112, false},  {181, 112, false}, {140, 99, false},
      {140, 126, false}, {181, 126, false}, {99, 99, false},
  };
  std::vector<int> clicked, hovered;
  HeadlessOptions options;
  // Five of the points hit, and each hit runs an animation of at least 1500 ms, so the clock moves
  // on by 7500 ms or more in one run.
  options.IdleLimitMs = 60000;  // room for every press animation
  const RunResult r = RunHeadless(
      Script{},
      [&] {
        StartOnBackground();
        AddButton(100, 100, 180, 125, 1, "<");
        for (const HitCase& c : cases) {
          clicked.push_back(ButtonClicked(c.x, c.y));
          // The click leaves HoveredButton alone, so the value stored next comes from this call.
          // The first outside point follows an inside one, which also checks that the highlight is
          // dropped.
          HoverButtons(c.x, c.y);
          hovered.push_back(HoveredButton);
        }
      },
      options);
  // This has to be an ASSERT: a run that ended early would leave both vectors shorter than cases,
  // and the loop below would read past their ends.
  ASSERT_EQ(r.End, RunEnd::Exit);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point " << cases[i].x << "," << cases[i].y);
    EXPECT_EQ(clicked[i], cases[i].inside ? 1 : 0);
    EXPECT_EQ(hovered[i], cases[i].inside ? 1 : 0);
  }
}

// The rectangles share x 150 to 200 and y 120 to 150. (175, 135) lies in both, (225, 160) only in
// the second, and the click and the hover must settle the overlap alike.
TEST_F(ButtonsTest, LowerIdWinsWhereButtonsOverlap) {
  int shared = -1, onlySecond = -1, hoverShared = -1;
  RunHeadless(Script{}, [&] {
    StartOnBackground();
    AddButton(100, 100, 200, 150, 1, "a");
    AddButton(150, 120, 250, 170, 2, "b");
    shared = ButtonClicked(175, 135);
    onlySecond = ButtonClicked(225, 160);
    HoverButtons(175, 135);
    hoverShared = HoveredButton;
  });
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(onlySecond, 2);
  EXPECT_EQ(hoverShared, 1);
}

// The clock is read on both sides of the call because ButtonClicked returns only after the whole
// animation, which takes at least 1500 ms of ClockMs time.
TEST_F(ButtonsTest, ClickAnimatesAndEndsInHoverColours) {
  int id = -1;
  std::pair<int, int> look;
  uint64_t before = 0, after = 0;
  RunHeadless(Script{}, [&] {
    StartOnBackground();
    AddButton(100, 100, 180, 125, 1, "<");
    before = ClockMs();
    id = ButtonClicked(140, 112);
    after = ClockMs();
    look = Look(100, 100);
  });
  EXPECT_EQ(id, 1);
  // The colours and the highlight id part here: the button is left in hover colours while
  // HoveredButton still says 0.
  EXPECT_EQ(look, Hovered);
  EXPECT_EQ(HoveredButton, 0);  // the click does not move the highlight
  EXPECT_GE(after - before, 1500u);
}

TEST_F(ButtonsTest, ButtonShowsPressedColoursDuringTheAnimation) {
  // The run is stopped by its time limit while the press animation waits.
  HeadlessOptions options;
  // 1000 ms is less than the 1500 ms the animation needs, so the run stops inside ButtonClicked
  // and the pressed look stays on the page.
  options.TimeLimitMs = 1000;
  std::pair<int, int> look;
  const RunResult r = RunHeadless(
      Script{},
      [&] {
        StartOnBackground();
        AddButton(100, 100, 180, 125, 1, "<");
        ButtonClicked(140, 112);
      },
      options);
  // Without this check a finished animation, which ends in hover colours, would show up only as a
  // puzzling colour mismatch.
  EXPECT_EQ(r.End, RunEnd::TimeLimit);
  look = {HeadlessVisualPixel(100, 100), HeadlessVisualPixel(101, 101)};
  EXPECT_EQ(look, Pressed);
}

TEST_F(ButtonsTest, ClickBesideEveryButtonDrawsNothing) {
  int id = -1;
  Screen before, after;
  uint64_t t0 = 0, t1 = 0;
  RunHeadless(Script{}, [&] {
    StartOnBackground();
    AddButton(100, 100, 180, 125, 1, "<");
    // Taken after AddButton, so that the button itself does not count as a difference.
    before = CaptureScreen();
    t0 = ClockMs();
    id = ButtonClicked(300, 300);
    t1 = ClockMs();
    after = CaptureScreen();
  });
  EXPECT_EQ(id, 0);
  EXPECT_EQ(ScreenDifference(before, after), 0);
  // Less than the shortest press animation, so a miss cannot have played one.
  EXPECT_LT(t1 - t0, 1500u);
}

TEST_F(ButtonsTest, HoverMovesStraightFromOneButtonToAnother) {
  std::pair<int, int> first1, first2, second1, second2, off1, off2;
  int hoveredOnFirst = -1, hoveredOnSecond = -1, hoveredOff = -1;
  int markerAfterRepeat = -1, markerAfterOff = -1;
  RunHeadless(Script{}, [&] {
    StartOnBackground();
    AddButton(100, 100, 180, 125, 1, "<");
    AddButton(200, 100, 280, 125, 2, ">");
    HoverButtons(120, 110);
    hoveredOnFirst = HoveredButton;
    first1 = Look(100, 100);
    first2 = Look(200, 100);
    // The pointer goes to the second button without a stop on the background, so this one call
    // must both restore the first button and highlight the second.
    HoverButtons(260, 120);
    hoveredOnSecond = HoveredButton;
    second1 = Look(100, 100);
    second2 = Look(200, 100);
    // Staying on the same button draws nothing.
    PutPixel(201, 101, 5);
    // The marker sits on the second button's inner fill pixel. Any repaint would turn it into 8 or
    // 15, so a surviving 5 proves that nothing was drawn.
    HoverButtons(210, 110);
    markerAfterRepeat = HeadlessVisualPixel(201, 101);
    // Leaving repaints the second button in normal colours, which also wipes the marker; that is
    // why it is set again before the next call.
    HoverButtons(400, 400);
    hoveredOff = HoveredButton;
    off1 = Look(100, 100);
    off2 = Look(200, 100);
    // Away from every button with nothing highlighted: nothing is drawn.
    PutPixel(201, 101, 5);
    HoverButtons(400, 410);
    markerAfterOff = HeadlessVisualPixel(201, 101);
  });
  EXPECT_EQ(hoveredOnFirst, 1);
  EXPECT_EQ(first1, Hovered);
  EXPECT_EQ(first2, Normal);
  EXPECT_EQ(hoveredOnSecond, 2);
  EXPECT_EQ(second1, Normal);
  EXPECT_EQ(second2, Hovered);
  EXPECT_EQ(markerAfterRepeat, 5);
  EXPECT_EQ(hoveredOff, 0);
  EXPECT_EQ(off1, Normal);
  EXPECT_EQ(off2, Normal);
  EXPECT_EQ(markerAfterOff, 5);
}

TEST_F(ButtonsTest, RemoveButtonPaintsItsRectangleInPanelFill) {
  // Colour 9 is neither the background 3 nor the cover 12, so pixels of this colour can only come
  // from the removal.
  PanelFill = 9;
  Screen stored, right, below;
  int hoveredAfter = -1, countAfter = -1;
  RunHeadless(Script{}, [&] {
    StartOnBackground();
    AddButton(100, 100, 180, 125, 1, "<");
    AddButton(200, 100, 220, 125, 2, "A wide caption");  // drawn to x = 318
    HoverButtons(210, 110);
    FillBox(190, 90, 330, 140, 12);  // something drawn over the button
    // The stored rectangle is 200 to 220 wide although the button was drawn to x = 318. Only the
    // stored part is repainted, and the rest keeps the cover's 12.
    RemoveButton(2);
    hoveredAfter = HoveredButton;
    countAfter = ButtonCount;
    stored = CaptureRect(200, 100, 220, 125);
    // One column and one row just outside the stored rectangle, to catch a fill that is a pixel
    // too large.
    right = CaptureRect(221, 100, 221, 125);
    below = CaptureRect(200, 126, 220, 126);
  });
  EXPECT_EQ(CountColour(stored, 9), static_cast<int>(stored.Pixels.size()));
  EXPECT_EQ(CountColour(right, 12), static_cast<int>(right.Pixels.size()));
  EXPECT_EQ(CountColour(below, 12), static_cast<int>(below.Pixels.size()));
  EXPECT_EQ(hoveredAfter, 0);
  EXPECT_EQ(countAfter, 1);
}

TEST_F(ButtonsTest, DrawButtonsRepaintsEveryButtonInNormalColours) {
  std::pair<int, int> look1, look2;
  RunHeadless(Script{}, [&] {
    StartOnBackground();
    AddButton(100, 100, 180, 125, 1, "<");
    AddButton(200, 100, 280, 125, 2, ">");
    HoverButtons(120, 110);
    ClearDevice();
    // ClearDevice has wiped the page, so both looks come from the table alone. The first button
    // was highlighted and must still come out in normal colours.
    DrawButtons();
    look1 = Look(100, 100);
    look2 = Look(200, 100);
  });
  EXPECT_EQ(look1, Normal);
  EXPECT_EQ(look2, Normal);
  EXPECT_EQ(ButtonCount, 2);
}

// The steps share one run and build on each other: HoverOther needs the highlight set by HoverOn,
// and RemoveButton(2) needs the second button added before. Keep their order.
TEST_F(ButtonsTest, EveryOperationLeavesTheCursorCounterAsItFoundIt) {
  const std::vector<std::pair<const char*, std::function<void()>>> ops = {
      {"AddButton", [] { AddButton(100, 100, 180, 125, 1, "<"); }},
      {"AddButton2", [] { AddButton(200, 100, 280, 125, 2, ">"); }},
      {"DrawButtons", [] { DrawButtons(); }},
      {"HoverOn", [] { HoverButtons(120, 110); }},
      {"HoverOther", [] { HoverButtons(220, 110); }},
      {"HoverOff", [] { HoverButtons(400, 400); }},
      {"ClickHit", [] { ButtonClicked(120, 110); }},
      {"ClickMiss", [] { ButtonClicked(400, 400); }},
      {"RemoveButton", [] { RemoveButton(2); }},
  };
  // -1 is the hidden state a run begins with, 0 the shown one. An operation that hides the cursor
  // while drawing must undo exactly that in both cases.
  for (int start : {-1, 0}) {
    std::vector<int> counts;
    // RemoveButton(2) leaves the first button registered, so without a reset the second round
    // would start with a filled table.
    ResetUiKit();
    RunHeadless(Script{}, [&] {
      StartOnBackground();
      if (start == 0) SetMouseVisible(true);
      for (const auto& op : ops) {
        op.second();
        counts.push_back(HeadlessMouseShowCount());
      }
    });
    for (std::size_t i = 0; i < ops.size(); ++i)
      EXPECT_EQ(counts[i], start) << ops[i].first << " starting from " << start;
  }
}

// Valid ids run from 1 to MaxButtons. The refused buttons aim at (300, 300), clear of the first
// one, so drawing them by mistake would change the page.
TEST_F(ButtonsTest, IdsOutsideTheTableAreIgnored) {
  Screen before, after;
  RunHeadless(Script{}, [&] {
    StartOnBackground();
    AddButton(100, 100, 180, 125, 1, "<");
    before = CaptureScreen();
    AddButton(300, 300, 380, 325, 0, "zero");
    AddButton(300, 300, 380, 325, MaxButtons + 1, "over");
    RemoveButton(0);
    RemoveButton(MaxButtons + 1);
    RemoveButton(-7);
    after = CaptureScreen();
  });
  EXPECT_EQ(ButtonCount, 1);
  EXPECT_EQ(ScreenDifference(before, after), 0);
}

TEST_F(ButtonsTest, TableNeverCountsMoreThanItHolds) {
  int clicked = -1;
  RunHeadless(Script{}, [&] {
    StartOnBackground();
    // The same id each time: the count still goes up with every call until it stops at MaxButtons,
    // so it counts additions and not distinct ids.
    for (int i = 0; i < MaxButtons + 5; ++i) AddButton(10, 10, 20, 20, 1, "x");
    clicked = ButtonClicked(300, 300);  // walks the whole table
  });
  EXPECT_EQ(ButtonCount, MaxButtons);
  EXPECT_EQ(clicked, 0);
}

}  // namespace
