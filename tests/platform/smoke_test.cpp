/*
 * Draws one pixel in a headless run and reads it back after the run ends.
 */
#include <gtest/gtest.h>

#include "platform/graph.h"
#include "platform/headless.h"

TEST(Smoke, DrawsAPixel) {
  RunResult r = RunHeadless({}, [] {
    int d = Detect, m = 0;
    InitGraph(d, m, "");
    PutPixel(3, 4, 12);
  });
  EXPECT_EQ(r.end, RunEnd::Exit);
  EXPECT_EQ(HeadlessPixel(0, 3, 4), 12);
}
