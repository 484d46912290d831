// Graphics modes and the two video pages.
#include <gtest/gtest.h>

#include "tests/platform/platform_support.h"

namespace {

TEST(Mode, DetectGivesOnePage640x480) {
  RunHeadless({}, [] {
    // Both are variables because InitGraph takes Detect in and hands the mode it chose back
    // through the second one.
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_EQ(mode, VGAHi);
    EXPECT_EQ(GetMaxX(), 639);
    EXPECT_EQ(GetMaxY(), 479);
    SetActivePage(1);  // there is no second page
    EXPECT_EQ(GetActivePage(), 0);
    SetVisualPage(1);
    EXPECT_EQ(GetVisualPage(), 0);
  });
  // The headless screen can still be read after the run has ended, so its size is checked from
  // outside the body.
  EXPECT_EQ(HeadlessWidth(), 640);
  EXPECT_EQ(HeadlessHeight(), 480);
}

TEST(Mode, BadDriverOrModeIsReportedOnceAndDrawsNothing) {
  RunHeadless({}, [] {
    int driver = 77, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grNotDetected);
    EXPECT_EQ(GraphResult(), grOk);  // reading resets it
    // The error of the first attempt has been read and reset by now, so the next GraphResult can
    // only speak of this one.
    driver = VGA;
    mode = 9;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grInvalidMode);
    // A 0 from GetPixel could also come from graphics being off, so the page itself is read again
    // after the run.
    PutPixel(0, 0, 15);
    Line(0, 0, 10, 10);
    EXPECT_EQ(GetPixel(0, 0), 0);
  });
  EXPECT_EQ(HeadlessPixel(0, 0, 0), 0);
}

TEST(Mode, NoScreenIsAGraphicsErrorAndLeavesGraphicsOff) {
  HeadlessOptions opt;
  opt.ScreenOpens = false;
  // Both start with values that fail the checks below, so a body that never got this far cannot
  // pass.
  int result = 0, pixel = -1;
  const RunResult r = RunHeadless({}, [&] {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    result = GraphResult();
    PutPixel(0, 0, 15);
    SetFillStyle(SolidFill, 15);
    Bar(0, 0, 9, 9);
    pixel = GetPixel(0, 0);
  }, opt);
  // A screen that fails to open does not end the program: the body goes on with graphics off and
  // returns normally.
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_LT(result, 0);
  EXPECT_EQ(pixel, 0);
  EXPECT_EQ(HeadlessPixel(0, 0, 0), 0);
}

TEST(Pages, TwoPageModeKeepsPagesApart) {
  RunInMode(VGAMed, [] {
    EXPECT_EQ(GetMaxX(), 639);
    EXPECT_EQ(GetMaxY(), 349);
    SetFillStyle(SolidFill, 4);
    Bar(0, 0, 639, 349);  // page 0 red
    SetActivePage(1);
    EXPECT_EQ(GetPixel(5, 5), 0);  // page 1 starts blank
    PutPixel(5, 5, 14);
    SetActivePage(0);
    EXPECT_EQ(GetPixel(5, 5), 4);
    SetActivePage(1);
    ClearDevice();  // clears page 1 only
    SetActivePage(0);
    // The run ends with page 0 active and page 1 shown. HeadlessVisualPixel must follow the shown
    // page: there the 14 was cleared to 0, while the active page would give 4.
    SetVisualPage(1);
  });
  EXPECT_EQ(HeadlessPixel(0, 5, 5), 4);
  EXPECT_EQ(HeadlessPixel(1, 5, 5), 0);
  EXPECT_EQ(HeadlessVisualPixel(5, 5), 0);
  EXPECT_EQ(HeadlessPixel(2, 5, 5), 0);  // no such page
  // Column 640 is one past the last. Page 0 is filled with 4, so a read that ran on into the next
  // row would give 4 instead of 0.
  EXPECT_EQ(HeadlessPixel(0, 640, 5), 0);
}

TEST(Pages, VisualPageIsWhatIsShownWhileDrawingGoesElsewhere) {
  RunInMode(VGAMed, [] {
    SetActivePage(1);
    PutPixel(1, 1, 9);
    EXPECT_EQ(HeadlessVisualPixel(1, 1), 0);  // page 0 still shown
    SetVisualPage(1);
    EXPECT_EQ(HeadlessVisualPixel(1, 1), 9);
    EXPECT_EQ(GetActivePage(), 1);
    SetActivePage(2);  // beyond the mode's pages: ignored
    EXPECT_EQ(GetActivePage(), 1);
  });
}

TEST(Pages, PixelsSurviveCloseGraphAndANewRunClearsThem) {
  RunInMode(VGAMed, [] {
    PutPixel(3, 3, 7);
    CloseGraph();
    PutPixel(4, 4, 7);  // graphics off: ignored
  });
  EXPECT_EQ(HeadlessPixel(0, 3, 3), 7);
  EXPECT_EQ(HeadlessPixel(0, 4, 4), 0);
  // An empty run is enough to clear the pages; it need not enter a graphics mode.
  RunHeadless({}, [] {});
  EXPECT_EQ(HeadlessPixel(0, 3, 3), 0);
}

TEST(Pages, ReenteringTheModeBlanksBothPagesAndResetsSettings) {
  RunInMode(VGAMed, [] {
    SetActivePage(1);
    PutPixel(2, 2, 5);
    SetColor(3);
    SetLineStyle(DashedLn, 0, NormWidth);
    // InitGraph is called again without CloseGraph. It brings back page 0, colour 15 and solid
    // lines, which the checks below rely on.
    OpenVga(VGAMed);
    EXPECT_EQ(GetActivePage(), 0);
    EXPECT_EQ(GetColor(), 15);
    Line(0, 0, 9, 0);  // solid again
    // Each of the ten pixels counts, since a line still dashed would leave gaps among them.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(GetPixel(x, 0), 15);
  });
  EXPECT_EQ(HeadlessPixel(1, 2, 2), 0);
}

}  // namespace
