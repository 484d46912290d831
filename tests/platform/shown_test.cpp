// The changed-since-shown tracker: what a present writes after a change is
// what a whole present of the new picture writes, and no more.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/mousedrv.h"
#include "platform/shown.h"
#include "tests/platform/platform_support.h"

namespace {

struct Output {
  int W, H;
  std::vector<uint32_t> Pixels;
  PictureRect Picture;
};

Output MakeOutput(int w, int h) {
  Output o{w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0x12345678u), {}};
  o.Picture = FitPicture(w, h, 640, 480);
  return o;
}

PictureRect Present(ShownTracker& t, Output& o, bool whole) {
  return PresentShown(t, CurrentShown(t), o.Picture, whole, nullptr, o.Pixels.data(), o.W);
}

TEST(ShownTracker, AfterAChangeOnlyItsAreaIsMadeAndTheOutputIsTheWholePicture) {
  struct Case {
    int mode, outW, outH;
  };
  // The picture filling a projector (between multiples), a whole multiple,
  // and the two-page mode's 350 rows on 768 lines.
  for (const Case& c : {Case{VGAHi, 1366, 768}, Case{VGAHi, 1280, 960}, Case{VGAMed, 1366, 768}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.outW << "x" << c.outH);
    RunInMode(c.mode, [&] {
      ShownTracker tracker;
      TrackScreen(tracker, GetMaxX() + 1, GetMaxY() + 1);
      for (int i = 0; i < 40; ++i) {
        SetColor(i % 15 + 1);
        Line(i * 13, 0, 639 - i * 7, GetMaxY());
      }
      Output shown = MakeOutput(c.outW, c.outH);
      const PictureRect first = Present(tracker, shown, false);
      EXPECT_EQ(first.W, shown.Picture.W);
      EXPECT_EQ(first.H, shown.Picture.H);
      // Nothing changed: nothing to show, nothing written.
      EXPECT_FALSE(ShownChanged(tracker, CurrentShown(tracker)));
      EXPECT_EQ(Present(tracker, shown, false).W, 0);

      SetColor(White);
      Line(300, 100, 310, 104);
      ApplyInput(InputEvent{InputEvent::MouseMove, 200, 150, 0});
      MouseShowCursor();
      EXPECT_TRUE(ShownChanged(tracker, CurrentShown(tracker)));
      const uint64_t before = tracker.ComposedPixels;
      const PictureRect area = Present(tracker, shown, false);
      // The line's rectangle and the arrow's, united: 111 x 67 framebuffer pixels.
      EXPECT_EQ(tracker.ComposedPixels - before, 111u * 67u);
      EXPECT_GT(area.W, 0);
      EXPECT_LT(area.W, shown.Picture.W / 4);

      ShownTracker fresh;
      TrackScreen(fresh, GetMaxX() + 1, GetMaxY() + 1);
      Output whole = MakeOutput(c.outW, c.outH);
      Present(fresh, whole, true);
      EXPECT_TRUE(shown.Pixels == whole.Pixels);
    });
  }
}

TEST(ShownTracker, AClosedScreenOrAMovedPictureMakesTheWholePictureAgain) {
  RunInMode(VGAHi, [] {
    ShownTracker tracker;
    TrackScreen(tracker, 640, 480);
    Output o = MakeOutput(1024, 768);
    Present(tracker, o, false);
    Output wider = MakeOutput(1366, 768);  // the same size, moved
    EXPECT_EQ(Present(tracker, wider, false).W, 1024);
    TrackScreen(tracker, 0, 0);  // graphics mode left: nothing of this size is open
    EXPECT_FALSE(CurrentShown(tracker).Screen);
    EXPECT_EQ(Present(tracker, o, false).W, 0);
    TrackScreen(tracker, 640, 480);
    EXPECT_EQ(Present(tracker, o, false).W, 1024);
  });
}

}  // namespace
