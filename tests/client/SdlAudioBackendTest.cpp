#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/sdl/ClipBank.h"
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

class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Log::SetConsole(false);
    backend = eng::SdlAudioBackend::Open(SNIPER_CONTENT_DIR, bank);
    ASSERT_NE(backend, nullptr);
  }
  eng::AudioBackend::Voice VoiceOf(uint32_t id, const eng::AudioClip& clip) {
    eng::AudioBackend::Voice v;
    v.id = id;
    v.clip = &clip;
    v.loop = true;
    return v;
  }

  std::shared_ptr<eng::ClipBank> bank = std::make_shared<eng::ClipBank>(eng::SdlAudioBackend::kRate, "");
  std::unique_ptr<eng::SdlAudioBackend> backend;
  const eng::AudioClip music{"music", "", 32};
};

// The music takes a while to make: its voice waits, off the mixer, and starts in the first update
// after the bank has it.
TEST_F(SdlAudioBackendTest, AVoiceWaitsForItsClipAndStartsWhenItIsMade) {
  const auto voice = VoiceOf(1, music);
  backend->Start(voice);
  EXPECT_EQ(backend->Playing(), 0);
  EXPECT_EQ(backend->Waiting(), 1);
  bank->Wait("music", 32);
  backend->Update(voice);
  EXPECT_EQ(backend->Playing(), 1);
  EXPECT_EQ(backend->Waiting(), 0);
  backend->Stop(1);
  EXPECT_EQ(backend->Playing(), 0);
  backend->Stop(1);  // a voice may be stopped twice
  EXPECT_EQ(backend->Playing(), 0);
}

// Paused while it waits (the level pauses the menu's music), it starts only once resumed.
TEST_F(SdlAudioBackendTest, AWaitingVoicePausedStartsWhenResumed) {
  const auto voice = VoiceOf(1, music);
  backend->Start(voice);
  backend->Pause(1);
  bank->Wait("music", 32);
  backend->Update(voice);
  EXPECT_EQ(backend->Playing(), 0);
  backend->Resume(1);
  backend->Update(voice);
  EXPECT_EQ(backend->Playing(), 1);
}

TEST_F(SdlAudioBackendTest, ReadyClipsPlayAtOnceAndSilentOnesTakeNoChannel) {
  const eng::AudioClip click{"click", "", 0.08};
  const eng::AudioClip silent{"nothing", "", 0};
  bank->Wait("click", 0.08);
  backend->Start(VoiceOf(1, click));
  EXPECT_EQ(backend->Playing(), 1);
  backend->Start(VoiceOf(2, silent));
  EXPECT_EQ(backend->Playing(), 1);
  EXPECT_EQ(backend->Waiting(), 0);
  backend->Stop(2);
  backend->Stop(1);
  EXPECT_EQ(backend->Playing(), 0);
}

}  // namespace
