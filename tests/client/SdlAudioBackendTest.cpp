#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/engine/Log.h"

namespace {

struct PanCase {
  const char* what;
  eng::Vec3 position;
  float degreesTurned;  // the listener turned about y
  float blend;
  int left, right;
};

class PanningTest : public ::testing::TestWithParam<PanCase> {};

TEST_P(PanningTest, FollowsWhereTheSoundIsToTheListener) {
  const PanCase& c = GetParam();
  const eng::Quat turn = glm::angleAxis(glm::radians(c.degreesTurned), eng::Vec3(0, 1, 0));
  const auto [left, right] = eng::SdlAudioBackend::Panning({0, 0, 0}, turn, c.position, c.blend);
  EXPECT_NEAR(left, c.left, 1) << c.what;
  EXPECT_NEAR(right, c.right, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Places, PanningTest,
                         ::testing::Values(PanCase{"ahead", {0, 0, 10}, 0, 1, 255, 255},
                                           PanCase{"right", {10, 0, 0}, 0, 1, 0, 255},
                                           PanCase{"left", {-10, 0, 0}, 0, 1, 255, 0},
                                           PanCase{"right but flat", {10, 0, 0}, 0, 0, 255, 255},
                                           PanCase{"half placed", {10, 0, 0}, 0, 0.5f, 139, 255},
                                           // Turned a quarter to the right (+x ahead), a sound at +z is on the left.
                                           PanCase{"listener turned", {0, 0, 10}, 90, 1, 255, 0},
                                           PanCase{"on the listener", {0, 0, 0}, 0, 1, 255, 255}));

TEST(SdlAudioBackendTest, VoicesStartAndStopOnTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Log::SetConsole(false);
  auto backend = eng::SdlAudioBackend::Open(SNIPER_CONTENT_DIR);
  ASSERT_NE(backend, nullptr);
  const eng::AudioClip music{"music", "", 32};
  const eng::AudioClip silent{"nothing", "", 0};
  eng::AudioBackend::Voice voice;
  voice.id = 1;
  voice.clip = &music;
  voice.loop = true;
  backend->Start(voice);
  EXPECT_EQ(backend->Playing(), 1);
  voice.id = 2;
  voice.clip = &silent;
  backend->Start(voice);
  EXPECT_EQ(backend->Playing(), 1) << "a silent clip takes no channel";
  backend->Stop(2);
  EXPECT_EQ(backend->Playing(), 1);
  backend->Stop(1);
  EXPECT_EQ(backend->Playing(), 0);
  backend->Stop(1);  // a voice may be stopped twice
  EXPECT_EQ(backend->Playing(), 0);
}

}  // namespace
