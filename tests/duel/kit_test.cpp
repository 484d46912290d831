// The drawing kit: bevels, text boxes, the titled window, AutoSize and
// IntToText, read back pixel by pixel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "duel/kit.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "tests/support/screen.h"

namespace {

constexpr int Background = 13;  // a colour the kit never uses

// Runs drawing code on a 640 x 350 page filled with the background colour.
void OnPage(const std::function<void()>& draw) {
  RunResult r = RunHeadless(Script{}, [&] {
    ResetKit();
    int driver = VGA, mode = VGAMed;
    InitGraph(driver, mode, "");
    SetFillStyle(SolidFill, Background);
    Bar(0, 0, GetMaxX(), GetMaxY());
    draw();
  });
  ASSERT_EQ(r.End, RunEnd::Exit);
}

int Px(int x, int y) { return HeadlessPixel(0, x, y); }

// The right-most and bottom-most pixels that are not background.
void Extent(int& right, int& bottom) {
  right = bottom = -1;
  for (int y = 0; y < 350; y++)
    for (int x = 0; x < 640; x++)
      if (Px(x, y) != Background) {
        if (x > right) right = x;
        if (y > bottom) bottom = y;
      }
}

struct PixelCase {
  int x, y, colour;
};

void ExpectPixels(const char* what, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases) EXPECT_EQ(Px(c.x, c.y), c.colour) << what << " at " << c.x << "," << c.y;
}

TEST(KitFrames, RaisedFrameLightTopLeftDarkBottomRight) {
  OnPage([] { RaisedFrame(10, 20, 60, 50); });
  ExpectPixels("raised", {
                             {10, 20, 7},  {30, 20, 7},  {10, 35, 7},   // outer grey
                             {11, 21, 15}, {30, 21, 15}, {11, 35, 15},  // white highlight
                             {12, 22, 7},  {30, 22, 7},  {12, 35, 7},   // inner grey
                             {30, 49, 8},  {59, 35, 8},  {11, 49, 8},   // dark grey shadow
                             {30, 50, 0},  {60, 35, 0},  {10, 50, 0},   // black shadow
                             {60, 20, 0},  {60, 50, 0},  {13, 23, Background},  // inside untouched
                         });
}

TEST(KitFrames, SunkenFrameDarkTopLeftLightBottomRight) {
  OnPage([] { SunkenFrame(10, 20, 60, 50); });
  ExpectPixels("sunken", {
                             {10, 20, 8},  {30, 20, 8},  {10, 35, 8},
                             {11, 21, 0},  {30, 21, 0},  {11, 35, 0},
                             {30, 49, 7},  {59, 35, 7},
                             {30, 50, 15}, {60, 35, 15}, {10, 50, 15}, {60, 20, 15},
                             {12, 22, Background},
                         });
}

TEST(KitBoxes, ButtonPanelAndPressedButtonBevelsAndText) {
  OnPage([] {
    TextButton(10, 10, 90, 40, "OK");
    PressedButton(110, 10, 190, 40, "OK");
    TextPanel(210, 10, 290, 40, "OK");
  });
  // Button: raised bevel, grey face, black text centred.
  ExpectPixels("button", {{10, 10, 7}, {11, 11, 15}, {90, 40, 0}, {89, 39, 8}, {20, 15, 7}});
  // Pressed: sunken bevel.
  ExpectPixels("pressed", {{110, 10, 8}, {111, 11, 0}, {190, 40, 15}, {189, 39, 7}, {120, 15, 7}});
  // Panel: raised outside, sunken inner bevel three pixels in.
  ExpectPixels("panel", {{210, 10, 7}, {211, 11, 15}, {213, 13, 8}, {214, 14, 0}, {287, 37, 15}, {220, 25, 7}});
  // "OK" in the 8 x 8 font is 16 x 8, centred at ((x1 + x2) div 2 - 8, (y1 + y2) div 2 - 4).
  for (int left : {10, 110, 210}) {
    const int tx = (left + left + 80) / 2 - 8;
    EXPECT_GT(CountColour(CaptureRect(tx, 21, tx + 15, 28), 0), 10) << left;
    // Nothing black beside the text.
    EXPECT_EQ(CountColour(CaptureRect(left + 5, 15, tx - 1, 35), 0), 0) << left;
    EXPECT_EQ(CountColour(CaptureRect(tx + 16, 15, left + 75, 35), 0), 0) << left;
  }
}

TEST(KitBoxes, AutoSizeGrowsBoxesToTheirTextToTheRightAndDown) {
  // "HELLO" is 40 x 8 in the 8 x 8 font: the box becomes 46 x 14 from its
  // top-left corner.
  int right = 0, bottom = 0;
  OnPage([] {
    AutoSize = true;
    TextButton(100, 100, 105, 105, "HELLO");
  });
  Extent(right, bottom);
  EXPECT_EQ(right, 146);
  EXPECT_EQ(bottom, 114);
  EXPECT_EQ(Px(100, 100), 7);
  EXPECT_EQ(Px(99, 100), Background);
  EXPECT_EQ(Px(100, 99), Background);

  // A box big enough stays as it is.
  OnPage([] {
    AutoSize = true;
    TextPanel(100, 100, 200, 150, "HELLO");
  });
  Extent(right, bottom);
  EXPECT_EQ(right, 200);
  EXPECT_EQ(bottom, 150);

  // Off: the text overflows a small box, which keeps its corners.
  OnPage([] { PressedButton(100, 100, 105, 105, "HELLO"); });
  EXPECT_EQ(Px(105, 105), 15);
  EXPECT_EQ(Px(106, 106), Background);
  EXPECT_EQ(Px(100, 106), Background);
}

TEST(KitWindow, TitledWindowHasBlueTitleBarAndWhiteTitle) {
  OnPage([] { TitledWindow(100, 50, 300, 150, "MSG"); });
  ExpectPixels("window", {{100, 50, 7}, {101, 51, 15}, {300, 150, 0}, {299, 149, 8},
                          {103, 53, 1}, {297, 65, 1}, {200, 60, 1},  // title bar y 53..65
                          {200, 66, 7}, {150, 148, 7}, {102, 100, 7}});
  // "MSG" at (104, 56), white on blue.
  EXPECT_GT(CountColour(CaptureRect(104, 56, 127, 63), 15), 10);
  EXPECT_EQ(CountColour(CaptureRect(128, 53, 296, 65), 15), 0);
}

TEST(KitWindow, AutoSizeWidensANarrowWindowToTheRightOnly) {
  // Title "TITLE" is 40 wide: minimum width 110, minimum height 26.
  int right = 0, bottom = 0;
  OnPage([] {
    AutoSize = true;
    TitledWindow(100, 100, 150, 110, "TITLE");
  });
  Extent(right, bottom);
  EXPECT_EQ(right, 210);
  EXPECT_EQ(bottom, 126);
  EXPECT_EQ(Px(100, 100), 7);
  EXPECT_EQ(Px(99, 105), Background);

  // Off: the window keeps its corners; its title bar runs out below it.
  OnPage([] { TitledWindow(100, 100, 150, 110, "TITLE"); });
  Extent(right, bottom);
  EXPECT_EQ(right, 150);
  EXPECT_EQ(Px(150, 105), 0);
  EXPECT_EQ(Px(120, 115), 1);
}

TEST(KitText, IntToText) {
  const struct {
    int16_t value;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {-7, "-7"}, {10, "10"}, {100, "100"}, {-205, "-205"},
               {32767, "32767"}, {-32768, "-32768"}};
  for (const auto& c : cases) EXPECT_EQ(IntToText(c.value), c.text) << c.value;
}

TEST(KitText, DigitsToLongReachesFiveDigits) {
  EXPECT_EQ(DigitsToLong(""), 0);
  EXPECT_EQ(DigitsToLong("0"), 0);
  EXPECT_EQ(DigitsToLong("007"), 7);
  EXPECT_EQ(DigitsToLong("40000"), 40000);
  EXPECT_EQ(DigitsToLong("99999"), 99999);
}

}  // namespace
