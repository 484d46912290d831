// The square-wave tone and the lazily opened audio device.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdlaudio.h"
#include "tests/platform_sdl/platform_sdl_support.h"

namespace {

TEST(SquareWave, HalfHighHalfLowAtTheTonesPeriod) {
  std::vector<int16_t> s(200, 7);
  double phase = 0;
  FillSquareWave(s.data(), 200, 441, 44100, phase);  // a period of 100 samples
  for (int i = 0; i < 200; ++i) {
    if (i % 100 < 50)
      ASSERT_GT(s[i], 0) << i;
    else
      ASSERT_LT(s[i], 0) << i;
  }
  EXPECT_EQ(s[0], -s[50]);
}

TEST(SquareWave, NoSeamBetweenBuffers) {
  std::vector<int16_t> whole(1000), parts(1000);
  double a = 0, b = 0;
  FillSquareWave(whole.data(), 1000, 523, 48000, a);
  FillSquareWave(parts.data(), 333, 523, 48000, b);
  FillSquareWave(parts.data() + 333, 667, 523, 48000, b);
  EXPECT_EQ(whole, parts);
}

TEST(SquareWave, SilenceForNoToneAndForTonesTheRateCannotCarry) {
  struct Case {
    unsigned hz;
    int rate;
  };
  for (Case c : {Case{0, 44100}, Case{30000, 44100}, Case{4000000000u, 44100}, Case{440, 0}}) {
    std::vector<int16_t> s(64, 99);
    double phase = 0.3;
    FillSquareWave(s.data(), 64, c.hz, c.rate, phase);
    for (int16_t v : s) ASSERT_EQ(v, 0) << c.hz << " at " << c.rate;
  }
}

TEST(Speaker, OpensOnTheFirstToneAndCloses) {
  UseDummyDrivers();
  SetSpeakerTone(0);
  EXPECT_FALSE(SpeakerOpen());  // silence needs no device
  SetSpeakerTone(880);
  EXPECT_TRUE(SpeakerOpen());
  SetSpeakerTone(0);
  EXPECT_TRUE(SpeakerOpen());
  CloseSpeaker();
  EXPECT_FALSE(SpeakerOpen());
}

TEST(Speaker, TheDeviceRestsWhileSilentAndWakesForTheNextTone) {
  UseDummyDrivers();
  SetSpeakerTone(880);
  ASSERT_TRUE(SpeakerPlaying());
  RestSpeakerWhenSilent();
  EXPECT_TRUE(SpeakerPlaying());  // a tone sounds: the device runs
  SetSpeakerTone(0);
  // Once the device has played the silence out it pauses; the wait is
  // bounded, and the device's thread runs on real time.
  for (int i = 0; i < 500 && SpeakerPlaying(); ++i) {
    SDL_Delay(10);
    RestSpeakerWhenSilent();
  }
  EXPECT_FALSE(SpeakerPlaying());
  EXPECT_TRUE(SpeakerOpen());
  SetSpeakerTone(440);
  EXPECT_TRUE(SpeakerPlaying());
  CloseSpeaker();
  EXPECT_FALSE(SpeakerPlaying());
}

TEST(Speaker, WithoutADeviceTheToneIsSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SetSpeakerTone(440);
  EXPECT_FALSE(SpeakerOpen());
  SetSpeakerTone(660);  // tried once, not again on every tone
  EXPECT_FALSE(SpeakerOpen());
  CloseSpeaker();
  UseDummyDrivers();
}

}  // namespace
