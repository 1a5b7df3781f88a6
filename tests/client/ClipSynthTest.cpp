/*
 * Calls the clip synthesiser directly, without a bank, and checks how names choose a kind of
 * sound, that the samples are audible stereo below full scale, and that music comes in whole bars
 * and is the same each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/sdl/ClipSynth.h"

namespace {

using Kind = eng::ClipSynth::Kind;

TEST(ClipSynthTest, NamesPickTheirKindOfSound) {
  // "headshot" also ends in "shot" yet must give HeadShot, so the more specific name has to win.
  const std::pair<const char*, Kind> cases[] = {
      {"music", Kind::Music},       {"click", Kind::Click},         {"shot", Kind::Shot},
      {"sniperShot", Kind::Shot},   {"explosion", Kind::Explosion}, {"blast", Kind::Explosion},
      {"headshot", Kind::HeadShot}, {"reload", Kind::Reload},       {"coins", Kind::Coin},
      {"bombBeep", Kind::Beep},     {"helicopter", Kind::Engine},   {"pain", Kind::Tone},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(eng::ClipSynth::KindOf(name), kind) << name;
}

// Every kind sounds (not silence), stays below full scale, and has both channels alike.
TEST(ClipSynthTest, EverySoundIsAudibleAndUnclipped) {
  for (const char* name : {"music", "click", "shot", "explosion", "headshot", "reload", "empty", "step", "coins",
                           "beep", "helicopter", "other"}) {
    const std::vector<int16_t> s = eng::ClipSynth::Make(name, 2.0, 22050);
    ASSERT_GT(s.size(), 200u) << name;
    // The loop below reads s[i + 1], which would run past the end if the count were odd.
    ASSERT_EQ(s.size() % 2, 0u) << name;
    int peak = 0;
    for (size_t i = 0; i < s.size(); i += 2) {
      peak = std::max(peak, std::abs(static_cast<int>(s[i])));
      ASSERT_EQ(s[i], s[i + 1]) << name;
    }
    EXPECT_GT(peak, 1000) << name;
    EXPECT_LT(peak, 32767) << name;
  }
}

TEST(ClipSynthTest, MusicFillsWholeBarsAndRepeats) {
  const int rate = 8000;
  const std::vector<int16_t> a = eng::ClipSynth::Make("music", 32.0, rate);
  // Samples are interleaved stereo, so half the count is frames: 28.8 s at 8000 Hz is 230400
  // frames, give or take 80.
  EXPECT_NEAR(static_cast<double>(a.size()) / 2 / rate, 28.8, 0.01);  // twelve bars of 2.4 s
  EXPECT_EQ(a, eng::ClipSynth::Make("music", 32.0, rate));
}

}  // namespace
