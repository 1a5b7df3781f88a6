/*
 * Checks how look input becomes a turn of the player and camera on the rig of PlayerRigTest. Each
 * test adds a look component with sensitivity 2, and the tests of look input set it for one frame,
 * then read the yaw and pitch that result. Yaw ends up on the player and pitch on the camera, with
 * the rifle aiming along the camera. Upward input gives a negative pitch, and pitch stops at 80
 * degrees either way.
 */
#include <string>

#include "platform/shooter/PlayerLook.h"
#include "tests/shooter/PlayerRigTest.h"

namespace {

using eng::Vec3;

class PlayerLookTest : public PlayerRigTest {
 protected:
  void SetUp() override {
    PlayerRigTest::SetUp();
    look = player->AddComponent<eng::PlayerLook>();
    look->sensitivity = 2;
    Frames(1);
  }
  eng::PlayerLook* look = nullptr;
};

struct LookCase {
  const char* name;
  float lookX, lookY;
  double timeScale;
  bool zoomed;
  int invert;
  float yaw, pitch;  // after one frame, from straight ahead
};

class LookScalingTest : public PlayerLookTest, public ::testing::WithParamInterface<LookCase> {};

// The turn is input x 2 x time scale x zoom ratio: zoomed, 3 x 2 x 1 x 15/60 = 1.5. A downward 100
// asks for 200 degrees and stops at 80.
TEST_P(LookScalingTest, TurnsBySensitivityTimeScaleAndZoomRatio) {
  const LookCase& c = GetParam();
  input->zoomHold = c.zoomed;
  input->yAxisInvertMultiplier = c.invert;
  eng::Time::SetTimeScale(c.timeScale);
  input->lookX = c.lookX;
  input->lookY = c.lookY;
  Frames(1);
  EXPECT_NEAR(look->Yaw(), c.yaw, 1e-3);
  EXPECT_NEAR(look->Pitch(), c.pitch, 1e-3);
}

// Sensitivity 2; the rifle zooms 60 degrees down to 15, a quarter.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookScalingTest,
    ::testing::Values(LookCase{"Right", 3, 0, 1, false, 1, 6, 0}, LookCase{"UpLooksUp", 0, 2, 1, false, 1, 0, -4},
                      LookCase{"Inverted", 0, 2, 1, false, -1, 0, 4}, LookCase{"HalfSpeed", -3, 0, 0.5, false, 1, -3, 0},
                      LookCase{"Paused", 3, 2, 0, false, 1, 0, 0}, LookCase{"Zoomed", 3, 2, 1, true, 1, 1.5f, -1},
                      LookCase{"ClampedDown", 0, -100, 1, false, 1, 0, 80}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerLookTest, YawTurnsThePlayerAndPitchOnlyTheCamera) {
  input->lookX = 45;
  input->lookY = -10;
  Frames(1);
  // 45 x 2 is a quarter turn, which swings forward from +z to +x.
  EXPECT_NEAR(look->Yaw(), 90, 1e-3);
  const Vec3 playerForward = player->transform().Forward();
  EXPECT_NEAR(playerForward.x, 1, 1e-4);
  EXPECT_NEAR(playerForward.y, 0, 1e-4);
  EXPECT_NEAR(camera->transform().Forward().y, -std::sin(glm::radians(20.0f)), 1e-4) << "looking 20 degrees down";
  EXPECT_NEAR(rifle->AimDirection().y, camera->transform().Forward().y, 1e-5) << "the weapon points with the camera";
}

TEST_F(PlayerLookTest, LookAtPointsTheCameraStraightAtAPoint) {
  const Vec3 point(-7, 5, -3);
  EXPECT_TRUE(look->LookAt(point));
  const Vec3 eyes = camera->transform().Position();
  EXPECT_NEAR(glm::distance(camera->transform().Forward(), glm::normalize(point - eyes)), 0, 1e-4);
  // The point is about 89 degrees up from the eyes. The refused call still turns the look as far
  // as the limit, so pitch reads -80.
  EXPECT_FALSE(look->LookAt(Vec3(0, 50, 0.5f))) << "straight above is past the pitch limit";
  EXPECT_NEAR(look->Pitch(), -80, 1e-3);
}

}  // namespace
