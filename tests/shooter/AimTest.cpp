/*
 * Checks how the aim ray drives the crosshair colour and, in fire mode 2, the fire hold. A test
 * stores a fire mode, puts a box in front of the player, lets the scene settle and runs some
 * frames or seconds. It then reads the rifle, the crosshair and the shared input, where a set hold
 * makes the weapon fire.
 */
#include <string>

#include "platform/ui/Image.h"
#include "tests/shooter/PlayerRigTest.h"

namespace {

// The crosshair is spawned green, so finding either of these colours shows that the rack's code
// has set it.
const eng::Color kWhite{1, 1, 1, 1};
const eng::Color kRed{1, 0, 0, 1};

// The crosshair and the fire mode: what the aim ray of the weapon in hand sees, every frame.
class AimTest : public PlayerRigTest {
 protected:
  void SetUp() override {
    PlayerRigTest::SetUp();
    crosshair = Spawn(R"({"name": "Crosshair", "components": [{"type": "Image", "color": "#00ff00ff"}]})")
                    ->GetComponent<eng::Image>();
    rack->crosshair = crosshair;
  }
  void FireMode(int mode) { eng::ProgressStore::Get().SetInt("ShootType", mode); }

  eng::Image* crosshair = nullptr;
};

struct CrosshairCase {
  const char* tag;
  int layer;
  bool onTarget;
};

class CrosshairTest : public AimTest, public ::testing::WithParamInterface<CrosshairCase> {};

TEST_P(CrosshairTest, TurnsTheReticleColourOnTaggedTargetsInEitherFireMode) {
  for (const int mode : {1, 2}) {
    FireMode(mode);
    eng::SceneObject* box = Box("Box", 8, GetParam().tag, GetParam().layer);
    Settle();
    Frames(1);
    EXPECT_EQ(rifle->OnTarget(), GetParam().onTarget) << "fire mode " << mode;
    EXPECT_EQ(crosshair->color, GetParam().onTarget ? kRed : kWhite) << "fire mode " << mode;
    engine->Destroy(box);
    Frames(2);
    EXPECT_EQ(crosshair->color, kWhite) << "nothing in the way shows the normal colour";
  }
}

// The tag decides and not the layer: layer 13 holds both targets and non-targets, and so does
// layer 0.
INSTANTIATE_TEST_SUITE_P(Tags, CrosshairTest,
                         ::testing::Values(CrosshairCase{"Flesh", 13, true}, CrosshairCase{"DummyTarget", 13, true},
                                           CrosshairCase{"Helicopter", 0, true}, CrosshairCase{"Untagged", 13, false},
                                           CrosshairCase{"Metal", 0, false}, CrosshairCase{"Player", 13, false}),
                         [](const auto& info) { return std::string(info.param.tag); });

// Fire mode 2 opens fire half a second of real time after the aim found a target, whatever the time scale.
class AutoFireTest : public AimTest, public ::testing::WithParamInterface<double> {};

TEST_P(AutoFireTest, SetsTheFireHoldHalfARealSecondAfterFindingATarget) {
  FireMode(2);
  Box("Soldier", 8, "Flesh");
  Settle();
  eng::Time::SetTimeScale(GetParam());
  // RunFor counts real seconds, so the two calls stop at 0.45 s and 0.55 s, on either side of the
  // half second. At time scale 0.5 only 0.275 s of game time has passed by then, so a wait on the
  // game clock would fail here.
  RunFor(0.45);
  EXPECT_FALSE(input->fireHold);
  EXPECT_EQ(rifle->roundsLoaded, 3);
  RunFor(0.1);
  EXPECT_TRUE(input->fireHold);
  Frames(1);
  EXPECT_EQ(rifle->roundsLoaded, 2) << "the weapon fires on its own";
}

// Named by index, because the decimal point of a double is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(TimeScales, AutoFireTest, ::testing::Values(1.0, 0.5),
                         [](const auto& info) { return info.index == 0 ? std::string("Normal") : std::string("Slow"); });

TEST_F(AimTest, FireModeTwoClearsTheHoldOnAnUntaggedColliderAndLeavesItOnEmptySky) {
  FireMode(2);
  input->fireHold = true;
  Frames(3);
  EXPECT_TRUE(input->fireHold) << "nothing hit: unchanged";
  Box("Crate", 8);
  Settle();
  Frames(1);
  EXPECT_FALSE(input->fireHold);
}

TEST_F(AimTest, FireModeOneNeverFiresByItselfAndOddStoredModesCountAsOne) {
  // The last mode, 7, stays stored, so the rest of the test runs on an odd value that counts as 1.
  for (const int mode : {1, 0, 7}) {
    FireMode(mode);
    EXPECT_EQ(rack->FireMode(), 1);
  }
  Box("Soldier", 8, "Flesh");
  Settle();
  RunFor(1.5);
  EXPECT_FALSE(input->fireHold);
  EXPECT_EQ(rifle->roundsLoaded, 3);
  input->fireHold = true;  // mode 1 leaves the hold to the fire button
  Box("Crate", 4);
  Settle();
  Frames(1);
  EXPECT_TRUE(input->fireHold);
}

TEST_F(AimTest, OneWaitAtATimeAndNoAimAtTimeScaleZero) {
  FireMode(2);
  Box("Soldier", 8, "Flesh");
  Settle();
  RunFor(0.3);
  // Taken at 0.3 s, when the wait has begun; at 0.4 s the same wait is still short of its half
  // second.
  const size_t waiting = engine->Sequences().RunningCount();
  RunFor(0.1);
  EXPECT_EQ(engine->Sequences().RunningCount(), waiting) << "no second auto-fire while one waits";
  // Cleared so that a hold seen later can only come from the wait already running.
  input->fireHold = false;
  eng::Time::SetTimeScale(0);
  RunFor(1);
  EXPECT_TRUE(input->fireHold) << "the wait that began runs on real time";
  input->fireHold = false;
  RunFor(1);
  EXPECT_FALSE(input->fireHold) << "paused, the aim ray is not cast";
  EXPECT_EQ(rifle->roundsLoaded, 3);
}

}  // namespace
