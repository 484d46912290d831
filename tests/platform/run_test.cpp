// Headless runs: the virtual clock, tones, the ways a run ends, random numbers, pictures, the palette.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/backend.h"
#include "platform/crt.h"
#include "tests/platform/platform_support.h"
#include "tests/support/pngread.h"

namespace {

TEST(Clock, DelayAdvancesTheVirtualClockAtOnceAndPollsTick) {
  HeadlessOptions opt;
  // Two polls at 3 ms each after the Delay of 1500 give the 1506 below.
  opt.PollTickMs = 3;
  RunResult r = RunHeadless({}, [] {
    EXPECT_EQ(ClockMs(), 0u);
    Delay(1500);
    EXPECT_EQ(ClockMs(), 1500u);
    KeyPressed();
    KeyPressed();
    EXPECT_EQ(ClockMs(), 1506u);
    Halt(4);
  }, opt);
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 4);
  EXPECT_EQ(r.ClockMs, 1506u);
}

TEST(Tones, SoundAndNoSoundAreLoggedWithStartAndDuration) {
  RunHeadless({}, [] {
    Delay(5);
    Sound(180);
    Delay(10);
    // At 15 ms this neither ends the tone nor starts a new entry: 180 Hz runs from 5 to 25 ms as
    // one tone of 20.
    Sound(180);  // the same tone goes on
    Delay(10);
    Sound(280);
    Delay(10);
    NoSound();
    Delay(7);
    // Nothing sounds since 35 ms, so this adds no entry; the next tone starts at 35 + 7 = 42.
    NoSound();
    Sound(1000);
    Delay(80);
    Halt(0);  // ends the tone still sounding
  });
  const std::vector<Tone>& tones = HeadlessTones();
  // The size must hold before the entries are indexed, hence ASSERT rather than EXPECT.
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(tones[0].Hz, 180u);
  EXPECT_EQ(tones[0].StartMs, 5u);
  EXPECT_EQ(tones[0].DurationMs, 20u);
  EXPECT_EQ(tones[1].Hz, 280u);
  EXPECT_EQ(tones[1].StartMs, 25u);
  EXPECT_EQ(tones[1].DurationMs, 10u);
  EXPECT_EQ(tones[2].Hz, 1000u);
  EXPECT_EQ(tones[2].StartMs, 42u);
  EXPECT_EQ(tones[2].DurationMs, 80u);
}

TEST(RunEnds, ABlockingReadAfterTheScriptIsScriptUsedUp) {
  Script s;
  s.Type("a").Wait(200);
  int reads = 0;
  RunResult r = RunHeadless(s, [&] {
    ReadKey();
    ++reads;
    // No key is left, so the run ends inside this call and the second count is not reached.
    ReadKey();
    ++reads;
  });
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(r.ClockMs, 200u);  // the trailing wait still passed
}

TEST(RunEnds, EndlessPollingEndsAfterTheIdleLimit) {
  HeadlessOptions opt;
  opt.IdleLimitMs = 300;
  Script s;
  s.Wait(1000).Type("q");
  RunResult r = RunHeadless(s, [] {
    // ReadKey is called only once a key is there, so this loop polls and does not block.
    for (;;)
      if (KeyPressed() && ReadKey() == 'q') break;
    for (;;) KeyPressed();  // nothing more will come
  }, opt);
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  // The idle time counts from the q at 1000 ms, not from the start: 1000 + 300, with a little room
  // for the ticks of the polls.
  EXPECT_GE(r.ClockMs, 1300u);
  EXPECT_LE(r.ClockMs, 1302u);
}

TEST(RunEnds, ALoopThatDrawsBetweenPollsIsBusyNotIdle) {
  // A long plot polls the keyboard once per pixel after the script is
  // over; it must run to its end rather than count as waiting for input.
  HeadlessOptions opt;
  // Far fewer than the 2000 polls of the plot, so counting those as idle would end the run before
  // its last pixel.
  opt.IdleLimitMs = 300;
  RunResult r = RunHeadless({}, [] {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    for (int i = 0; i < 2000; ++i) {
      PutPixel(i % 640, i / 640, 15);
      KeyPressed();
    }
    for (;;) KeyPressed();  // then it waits
  }, opt);
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  EXPECT_GE(r.ClockMs, 2000u + 300u);
  // The last pixel, i = 1999, lies at column 79 of row 3.
  EXPECT_EQ(HeadlessPixel(0, 1999 % 640, 1999 / 640), 15);
}

TEST(RunEnds, VirtualTimeLimit) {
  HeadlessOptions opt;
  opt.TimeLimitMs = 10000;
  Script s;
  s.Wait(60000).Esc();  // too late
  RunResult r = RunHeadless(s, [] {
    for (;;) {
      Delay(400);
      if (KeyPressed()) Halt(0);
    }
  }, opt);
  EXPECT_EQ(r.End, RunEnd::TimeLimit);
  // The clock stops at the limit itself, long before the Esc due at 60000 ms.
  EXPECT_EQ(r.ClockMs, 10000u);
}

TEST(RunEnds, BodyReturningIsExitZeroAndOutputIsCaptured) {
  RunResult r = RunHeadless({}, [] { WriteOutput(" Bue."); });
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Output, " Bue.");
}

bool QuitCalled = false;
void OnQuit() {
  QuitCalled = true;
  // Code 0 tells this path from a close without a handler, which ends with 1.
  Halt(0);
}

TEST(RunEnds, ClosingTheWindowRunsTheQuitHandlerOrHaltsWithOne) {
  Script s;
  s.Wait(50).CloseWindow();
  QuitCalled = false;
  RunResult r = RunHeadless(s, [] {
    SetQuitHandler(OnQuit);
    // The close at 50 ms has to get through a ReadKey that is waiting for a key.
    for (;;) ReadKey();
  });
  EXPECT_TRUE(QuitCalled);
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.ClockMs, 50u);
  // The same script again, now with no handler set. The code 1 below also shows that OnQuit did
  // not carry over from the run before.
  r = RunHeadless(s, [] {
    for (;;) Delay(10);
  });
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 1);
}

TEST(Random, RangeFixedStartAndSeededRandomize) {
  std::vector<int> first, second, seeded, reseeded, other;
  auto draw = [](std::vector<int>& out) {
    for (int i = 0; i < 200; ++i) out.push_back(Random(100));
  };
  RunHeadless({}, [&] {
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-7), 0);
    EXPECT_EQ(Random(1), 0);
    draw(first);
  });
  RunHeadless({}, [&] {
    // The same three calls as in the first run, so that both sequences start from the same place
    // whether or not these calls advance the generator.
    Random(0), Random(-7), Random(1);
    draw(second);
  });
  EXPECT_EQ(first, second);  // a fixed start in every run
  for (int v : first) EXPECT_TRUE(v >= 0 && v < 100);
  // 200 draws from 100 values should hit about 86 different ones; 50 leaves ample room and still
  // catches a generator that is stuck.
  EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 50u);
  HeadlessOptions a, b;
  a.Seed = 1;
  b.Seed = 2;
  // Randomize takes its start from the Seed option, so equal seeds must give equal draws.
  RunHeadless({}, [&] { Randomize(), draw(seeded); }, a);
  RunHeadless({}, [&] { Randomize(), draw(reseeded); }, a);
  RunHeadless({}, [&] { Randomize(), draw(other); }, b);
  EXPECT_EQ(seeded, reseeded);
  EXPECT_NE(seeded, other);
  EXPECT_NE(seeded, first);
}

// Reads four bytes, highest first, as PNG stores its numbers; p + 3 must lie inside d. The casts
// come before the shifts because a byte would otherwise become a signed int, which << 24 can
// overflow.
uint32_t Be32(const std::vector<unsigned char>& d, size_t p) {
  return uint32_t(d[p]) << 24 | uint32_t(d[p + 1]) << 16 | uint32_t(d[p + 2]) << 8 | d[p + 3];
}

TEST(Png, SavedPictureDecodesToThePalette) {
  RunInMode(VGAMed, [] {
    PutPixel(0, 0, 14);
    PutPixel(639, 349, 1);
    SetActivePage(1);
    PutPixel(1, 0, 4);
  });
  const std::string path = ::testing::TempDir() + "platform_png_test.png";
  // Without a page number the shown page is saved. That is page 0 here, as only the active page
  // was changed.
  ASSERT_TRUE(HeadlessSavePng(path));
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  // The signature takes 8 bytes and the header chunk 25. Width and height follow the signature,
  // the chunk's length and its type, hence the offsets 16 and 20 below.
  ASSERT_GT(d.size(), 33u);
  EXPECT_EQ(std::vector<unsigned char>(d.begin(), d.begin() + 8),
            (std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  EXPECT_EQ(Be32(d, 16), 640u);
  EXPECT_EQ(Be32(d, 20), 350u);
  // The pixels, read back through the palette (4 bits a pixel).
  const PngPicture png = ReadPngData(d);
  ASSERT_TRUE(png.Valid());
  EXPECT_EQ(png.ColourType, 3);
  EXPECT_EQ(png.BitDepth, 4);
  // Pixels lie row by row, so (639, 349) is entry 349 * 640 + 639 = 223999, the last one.
  auto rgb = [&](int x, int y) { return png.Pixels[size_t(y) * 640 + size_t(x)]; };
  EXPECT_EQ(rgb(0, 0), 0xFFFF55u);    // yellow
  EXPECT_EQ(rgb(639, 349), 0x0000AAu);  // blue
  EXPECT_EQ(rgb(1, 0), 0x000000u);    // page 1 is not the one shown
  ASSERT_TRUE(HeadlessSavePng(path, 1));
  std::remove(path.c_str());
}

TEST(Palette, StandardSixteenColours) {
  const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(kPalette[i], expected[i]) << i;
}

TEST(RunEnds, ZeroPollTickStillLetsTimePass) {
  HeadlessOptions opt;
  opt.PollTickMs = 0;
  opt.IdleLimitMs = 100;
  RunResult r = RunHeadless({}, [] {
    for (;;) KeyPressed();
  }, opt);
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  // The run ends at the first millisecond past the limit of 100. If a tick of 0 stopped the clock,
  // the loop would never end.
  EXPECT_EQ(r.ClockMs, 101u);
}

}  // namespace
