/*
 * Tests walking in two parts. The first sets input fields on a player without a physics body and
 * reads the walker's answers for moving, running and speed. The second puts a capsule on a floor
 * before a wall and lets time run, so that speed, collision, jumping, crouching and pause show in
 * where the feet end up. Input is written straight into the player's input state and stays as set
 * until the test changes it.
 */
#include "platform/physics/PhysicsSystem.h"
#include "platform/shooter/PlayerInputState.h"
#include "platform/shooter/Walker.h"
#include "tests/shooter/ShooterTest.h"

namespace {

struct MoveCase {
  float moveX, moveY;
  bool sprint;
  bool moving, running;
  float speed;
};

class WalkerTest : public ShooterTest, public ::testing::WithParamInterface<MoveCase> {};

// No frame runs between setting the input and asking, so the answers have to follow from the input
// at the time of the call.
TEST_P(WalkerTest, MovesAndRunsAsItsInputAsks) {
  eng::SceneObject* player = Spawn(R"({"name": "FPS Player", "components": [
      {"type": "PlayerInputState"}, {"type": "Walker", "walkSpeed": 6, "runSpeed": 8.5}]})");
  auto* input = player->GetComponent<eng::PlayerInputState>();
  const auto* walker = player->GetComponent<eng::Walker>();
  input->moveX = GetParam().moveX;
  input->moveY = GetParam().moveY;
  input->sprintHold = GetParam().sprint;
  EXPECT_EQ(walker->IsMoving(), GetParam().moving);
  EXPECT_EQ(walker->IsRunning(), GetParam().running);
  EXPECT_FLOAT_EQ(walker->Speed(), GetParam().speed);
}

// Running needs both sprint and movement, and half a stick sideways is enough movement. Speed is
// the speed that would apply, so it reads 6 even when standing still.
INSTANTIATE_TEST_SUITE_P(Table, WalkerTest,
                         ::testing::Values(MoveCase{0, 0, false, false, false, 6},
                                           MoveCase{0, 1, false, true, false, 6},
                                           MoveCase{-0.5f, 0, true, true, true, 8.5f},
                                           MoveCase{0, 0, true, false, false, 6}),  // sprint held standing still
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace

namespace {

using eng::Vec3;

// A player on a floor, facing +z, with a wall across its way 3 m ahead (its near face at z = 2.5).
class WalkerMotionTest : public ShooterTest {
 protected:
  void SetUp() override {
    ShooterTest::SetUp();
    // One metre thick and centred at -0.5, so its top is at y = 0, the height the tests expect the
    // feet to rest at.
    Spawn(R"({"name": "Floor", "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})")
        ->transform()
        .SetPosition(Vec3(0, -0.5f, 0));
    Spawn(R"({"name": "Wall", "components": [{"type": "BoxCollider", "size": [10, 2, 1]}]})")->transform().SetPosition(Vec3(0, 1, 3));
    player = Spawn(R"({"name": "FPS Player", "components": [
        {"type": "PlayerInputState"}, {"type": "Walker", "walkSpeed": 4, "crouchSpeed": 2, "jumpSpeed": 5, "crouchDrop": 0.6},
        {"type": "CharacterController", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8}],
      "children": [{"name": "Main Camera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]}]})");
    // Starts 5 cm above the floor and drops onto it during the settling run below, so the tests
    // begin grounded.
    player->transform().SetPosition(Vec3(0, 0.05f, -2));
    input = player->GetComponent<eng::PlayerInputState>();
    walker = player->GetComponent<eng::Walker>();
    // The bodies were moved after they were spawned; physics has to take up the new places before
    // the player falls.
    eng::PhysicsSystem::Of(*engine).SyncTransforms();
    RunFor(0.2);  // settles on the floor
  }
  // The root is at the feet: the capsule's centre is 0.9 up and half its height is 0.9.
  Vec3 Feet() const { return player->transform().Position(); }

  eng::SceneObject* player = nullptr;
  eng::PlayerInputState* input = nullptr;
  eng::Walker* walker = nullptr;
};

TEST_F(WalkerMotionTest, WalksWhereThePlayerFacesUntilTheWallStopsIt) {
  ASSERT_TRUE(walker->IsGrounded());
  EXPECT_NEAR(Feet().y, 0, 0.02);
  input->moveY = 1;
  RunFor(0.5);
  EXPECT_NEAR(Feet().z, 0, 0.1) << "4 m/s for half a second";
  RunFor(2);
  // The wall's near face at 2.5 less the radius of 0.4 gives 2.1. Unhindered, two more seconds
  // would have taken it to z = 8.
  EXPECT_NEAR(Feet().z, 2.1, 0.03) << "the capsule rests against the wall";
  EXPECT_NEAR(Feet().y, 0, 0.02);

  // Turned to face +x, forward input walks along +x; buttons and stick together are no faster.
  player->transform().localRotation = eng::EulerDegrees(Vec3(0, 90, 0));
  // Twice the full input must still give 4 m/s, so half a second covers 2 m; taken as it stands it
  // would cover 4.
  input->moveY = 2;
  const float x = Feet().x;
  RunFor(0.5);
  EXPECT_NEAR(Feet().x - x, 2, 0.1);
  EXPECT_NEAR(Feet().z, 2.1, 0.03);
}

TEST_F(WalkerMotionTest, JumpsOnlyFromTheGroundAndLandsAgain) {
  input->jumpPress = true;
  // The press lasts a single frame, as the test has to clear it by hand.
  Frames(1);
  input->jumpPress = false;
  RunFor(0.25);
  EXPECT_FALSE(walker->IsGrounded());
  // Without gravity it would be 1.25 m up; the bound of 0.8 leaves room for the pull.
  EXPECT_GT(Feet().y, 0.8) << "5 m/s up, a quarter second in";
  input->jumpPress = true;  // in the air: no second jump
  Frames(1);
  input->jumpPress = false;
  RunFor(1.2);
  EXPECT_TRUE(walker->IsGrounded());
  EXPECT_NEAR(Feet().y, 0, 0.02);
}

TEST_F(WalkerMotionTest, CrouchingLowersTheHeadAndSlowsDownAndPauseFreezesIt) {
  input->crouchHold = true;
  input->moveY = 1;
  const float z = Feet().z;
  RunFor(0.5);
  EXPECT_NEAR(Feet().z - z, 1, 0.1) << "crouch speed 2";
  // The eye height of 1.6 less the crouchDrop of 0.6.
  EXPECT_NEAR(player->transform().Find("Main Camera")->localPosition.y, 1.0, 1e-5);
  input->crouchHold = false;
  // Forward input is still held, so it is the time scale of 0 alone that keeps the feet in place.
  // The head does come back up to 1.6 during the pause, so its height does not wait for game time.
  eng::Time::SetTimeScale(0);
  const Vec3 still = Feet();
  RunFor(0.5);
  EXPECT_EQ(Feet(), still);
  EXPECT_NEAR(player->transform().Find("Main Camera")->localPosition.y, 1.6, 1e-5);
}

}  // namespace
