// Panels, plain boxes, framed windows and graphics start-up.
#include "tests/uikit/uikit_support.h"

namespace {

using PanelsTest = UiKitTest;

// Differs from every ink and fill used in these tests, so a pixel of this colour was not painted
// over.
constexpr int Background = 3;

struct PanelCase {
  const char* name;
  int x1, y1, x2, y2;
  std::string text;
  // Equal to x2 and y2 when the text fits; otherwise x1 + 8 * length + 6 and y1 + 14, which leaves
  // 6 pixels beyond the 8 x 8 characters each way.
  int drawnX2, drawnY2;  // where the panel really ends
};

// GoogleTest finds this through the argument's namespace, so it must stay beside PanelCase;
// failures then show the case's name instead of raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }


class PanelGrowth : public UiKitTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(PanelGrowth, PanelGrowsOnlyRightAndDownToHoldItsText) {
  const PanelCase& c = GetParam();
  const int ink = 4, fill = 14;
  Screen inside, outsideRight, outsideBelow;
  int corner1 = -1, corner2 = -1, rightEdge = -1, bottomEdge = -1, interior = -1;
  int colourAfter = -1, showCount = 0;
  RunHeadless(Script{}, [&] {
    StartGraphics();
    FillBox(0, 0, GetMaxX(), GetMaxY(), Background);
    DrawPanel(c.x1, c.y1, c.x2, c.y2, ink, fill, c.text);
    colourAfter = GetColor();
    showCount = HeadlessMouseShowCount();
    corner1 = HeadlessVisualPixel(c.x1, c.y1);
    corner2 = HeadlessVisualPixel(c.drawnX2, c.drawnY2);
    rightEdge = HeadlessVisualPixel(c.drawnX2, c.y1 + 1);
    bottomEdge = HeadlessVisualPixel(c.x1 + 1, c.drawnY2);
    interior = HeadlessVisualPixel(c.x1 + 1, c.y1 + 1);
    // One pixel in from each edge, so the frame stays out of the comparison with the rendered
    // text.
    inside = CaptureRect(c.x1 + 1, c.y1 + 1, c.drawnX2 - 1, c.drawnY2 - 1);
    // Three columns just past the right edge; together with the three rows below, they catch a
    // panel that grows further than expected.
    outsideRight = CaptureRect(c.drawnX2 + 1, c.y1, c.drawnX2 + 3, c.drawnY2);
    outsideBelow = CaptureRect(c.x1, c.drawnY2 + 1, c.drawnX2, c.drawnY2 + 3);
  });
  EXPECT_EQ(corner1, ink);
  EXPECT_EQ(corner2, ink);
  EXPECT_EQ(rightEdge, ink);
  EXPECT_EQ(bottomEdge, ink);
  EXPECT_EQ(interior, fill);
  // The count equals the number of pixels only if every one of them is still background.
  EXPECT_EQ(CountColour(outsideRight, Background), static_cast<int>(outsideRight.Pixels.size()));
  EXPECT_EQ(CountColour(outsideBelow, Background), static_cast<int>(outsideBelow.Pixels.size()));
  // The text sits centred in the drawn panel.
  const int tw = 8 * static_cast<int>(c.text.size());
  // For WideText this gives tx = (100 + 218) / 2 - 56 = 103 and ty = (100 + 130) / 2 - 4 = 111.
  // The drawn corner is used, not the requested one, so the text is centred after growth.
  const int tx = (c.x1 + c.drawnX2) / 2 - tw / 2, ty = (c.y1 + c.drawnY2) / 2 - 4;
  EXPECT_EQ(inside, RenderedText(c.text, tx, ty, ink, fill, c.x1 + 1, c.y1 + 1, c.drawnX2 - 1,
                                 c.drawnY2 - 1));
  // Without this, two captures that both lack the text would still compare equal.
  EXPECT_GT(CountColour(inside, ink), 0);
  EXPECT_EQ(colourAfter, ink);
  EXPECT_EQ(showCount, -1);  // the cursor is left alone
}

// WideText has 14 characters, so its right edge moves to 100 + 112 + 6 = 218. ExactHeight and
// OnePixelTooLow sit on both sides of the limit: 114 is kept and 113 becomes 114. NegativeHeight
// and BothTooSmall pass a second corner that lies before the first. The last argument names the
// tests, so case names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelGrowth,
    testing::Values(PanelCase{"Fits", 100, 100, 200, 130, "Hi", 200, 130},
                    PanelCase{"WideText", 100, 100, 120, 130, "A long caption", 218, 130},
                    PanelCase{"NegativeHeight", 100, 100, 200, 80, "Hi", 200, 114},
                    PanelCase{"ExactHeight", 100, 100, 200, 114, "Hi", 200, 114},
                    PanelCase{"OnePixelTooLow", 100, 100, 200, 113, "Hi", 200, 114},
                    PanelCase{"BothTooSmall", 50, 60, 40, 50, "Caption", 112, 74}),
    [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST_F(PanelsTest, FillBoxFillsInclusiveCornersInAnyOrder) {
  Screen box, ring;
  RunHeadless(Script{}, [&] {
    StartGraphics();
    FillBox(0, 0, GetMaxX(), GetMaxY(), Background);
    // The corners come in reverse order, yet the box must cover columns 20 to 60 and rows 10 to
    // 40, both ends included: 41 * 31 pixels.
    FillBox(60, 40, 20, 10, 12);
    box = CaptureRect(20, 10, 60, 40);
    // The single column left of the box, from one row above it to one below: 41 - 9 + 1 = 33
    // pixels.
    ring = CaptureRect(19, 9, 19, 41);
  });
  EXPECT_EQ(CountColour(box, 12), 41 * 31);
  EXPECT_EQ(CountColour(ring, Background), 33);
}

TEST_F(PanelsTest, WindowHasTwoFramesAndATitleStrip) {
  // These are globals that outlive the test; the fixture's TearDown puts the defaults back.
  PanelFill = 11;
  PanelInk = 1;
  Screen strip;
  std::vector<int> px;
  RunHeadless(Script{}, [&] {
    StartGraphics();
    FillBox(0, 0, GetMaxX(), GetMaxY(), Background);
    DrawWindow(100, 100, 300, 200, "Message");
    // The order of the points must match the expected list below: eight on the frames, three in
    // the fill, one outside.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{100, 150},  // outer left
                                                         {300, 150},  // outer right
                                                         {200, 100},  // outer top
                                                         {200, 200},  // outer bottom
                                                         {102, 150},  // inner left
                                                         {298, 150},  // inner right
                                                         {200, 115},  // inner top
                                                         {200, 198},  // inner bottom
                                                         {101, 150},  // between the frames
                                                         {200, 150},  // inside
                                                         {200, 199},  // between the bottoms
                                                         {99, 150}})  // outside
      px.push_back(HeadlessVisualPixel(x, y));
    // The rows between the outer top line at 100 and the inner one at 115, without the side lines,
    // so only title and fill appear.
    strip = CaptureRect(101, 101, 299, 114);
  });
  EXPECT_EQ(px, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 11, 11, 11, Background}));
  EXPECT_EQ(strip, RenderedText("Message", 104, 106, 1, 11, 101, 101, 299, 114));
}

TEST_F(PanelsTest, StartGraphicsGivesTheDetectedScreen) {
  int maxX = 0, maxY = 0;
  const RunResult r = RunHeadless(Script{}, [&] {
    StartGraphics();
    maxX = GetMaxX();
    maxY = GetMaxY();
  });
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(maxX, 639);
  EXPECT_EQ(maxY, 479);
}

TEST_F(PanelsTest, StartGraphicsEndsWithOneAndPrintsNothingWithoutAScreen) {
  HeadlessOptions options;
  // With no screen to open, StartGraphics must end the run itself, so the assignment after it is
  // not reached and returned stays false.
  options.ScreenOpens = false;
  bool returned = false;
  const RunResult r = RunHeadless(Script{}, [&] {
    StartGraphics();
    returned = true;
  }, options);
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 1);
  EXPECT_FALSE(returned);
  EXPECT_EQ(r.Output, "");
}

TEST_F(PanelsTest, ResetRestoresDefaultColours) {
  // 5 is none of the six defaults, so a colour that the reset missed would show up.
  PanelFill = PanelInk = PressedFill = PressedInk = HoverFill = HoverInk = 5;
  ResetUiKit();
  EXPECT_EQ((std::vector<int>{PanelFill, PanelInk, PressedFill, PressedInk, HoverFill, HoverInk}),
            (std::vector<int>{15, 0, 7, 15, 8, 14}));
  EXPECT_EQ(ButtonCount, 0);
  EXPECT_EQ(HoveredButton, 0);
}

}  // namespace
