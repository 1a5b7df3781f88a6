/*
 * Checks four scene helpers by loading fixture scenes, stepping frames and reading the resulting
 * objects back. The level container and the environment are tested for surviving scene changes as
 * single objects, the cut-scene camera and the walking player for moving with game time. Motion is
 * judged by position and heading after a known number of seconds, with tolerances a little wider
 * than one frame's step.
 */
#include <cmath>

#include "mission/EnviornmentManager.h"
#include "mission/LevelContainer.h"
#include "mission/Player.h"
#include "mission/RotateCutSceneCam.h"
#include "platform/input/Input.h"
#include "tests/mission/MissionFixture.h"

namespace {

class LevelHelpersTest : public MissionTest {};

TEST_F(LevelHelpersTest, SecondLevelContainerDisappearsAndTheFirstKeepsItsLevel) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  Frames(1);
  LevelContainer::Instance->currentLevel = 4;
  // A scene is loaded while an instance already exists. CountNamed skips objects whose destruction
  // has been requested, so a duplicate on its way out does not count.
  for (const char* scene : {"Hangar", "MainMenu", "Hangar"}) {
    engine->Scenes().Load(scene);
    Frames(1);
    EXPECT_EQ(CountNamed("Level Container"), 1) << scene;
    ASSERT_TRUE(LevelContainer::Instance) << scene;
    EXPECT_EQ(LevelContainer::Instance->currentLevel, 4) << scene;
  }
}

TEST_F(LevelHelpersTest, EnvironmentExistsOnceAcrossScenes) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  Frames(1);
  EnviornmentManager* first = EnviornmentManager::instance.Get();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 3; ++i) {
    engine->Scenes().Load(i % 2 == 0 ? "Hangar" : "MainMenu");
    Frames(1);
    EXPECT_EQ(CountNamed("Environment"), 1);
    // Comparing the pointer shows that the first object survived; a replacement with the same name
    // would pass the count alone.
    EXPECT_EQ(EnviornmentManager::instance.Get(), first);
    EXPECT_TRUE(first->Object().IsPersistent());
  }
}

TEST_F(LevelHelpersTest, CutSceneCameraCirclesTenDegreesPerGameSecondAndStopsWhenPaused) {
  ASSERT_TRUE(engine->Scenes().LoadNow(engine->Scenes().IndexOf("Hangar")));
  eng::SceneObject* camera = engine->Find("Cut-scene Camera");
  ASSERT_NE(camera, nullptr);
  auto angle = [&] {
    const eng::Vec3 p = camera->transform().Position();
    return std::atan2(-p.z, p.x) * 180.0 / M_PI;  // turning about +Y carries +X towards -Z
  };
  RunFor(3, 0.02);
  EXPECT_NEAR(angle(), 30.0, 0.5);
  EXPECT_NEAR(glm::length(camera->transform().Position() - eng::Vec3(0, 2, 0)), 10.0f, 1e-3);
  eng::Time::SetTimeScale(0);
  // Running on at time scale 0 must add nothing; a camera on real time would have reached 80
  // degrees.
  RunFor(5, 0.02);
  EXPECT_NEAR(angle(), 30.0, 0.5);
  // It keeps facing the way it turned: the camera's own heading moves with its position.
  EXPECT_NEAR(eng::ToEulerDegrees(camera->transform().Rotation()).y, 30.0, 0.5);
}

TEST_F(LevelHelpersTest, PlayerMovesForwardAndTurnsFromTheAxesOnTheGameClock) {
  ASSERT_TRUE(engine->Scenes().LoadNow(engine->Scenes().IndexOf("Hangar")));
  eng::SceneObject* walker = engine->Find("Walker");
  ASSERT_NE(walker, nullptr);
  eng::Input::FeedAxis("Vertical", 0.5f);
  RunFor(2, 0.02);  // half axis for 2 s at 10 units a second
  EXPECT_NEAR(walker->transform().Position().z, 10.0f, 0.25f);
  EXPECT_NEAR(walker->transform().Position().x, 0.0f, 1e-4);

  eng::Input::FeedAxis("Vertical", 0);
  eng::Input::FeedAxis("Horizontal", 1);
  // One frame turns 1.2 degrees, which the 1.5 degree tolerance below covers.
  RunFor(1.5, 0.02);  // 60 degrees a second
  EXPECT_NEAR(eng::ToEulerDegrees(walker->transform().Rotation()).y, 90.0f, 1.5f);

  // Full forward now goes along the turned heading, +X.
  eng::Input::FeedAxis("Horizontal", 0);
  eng::Input::FeedAxis("Vertical", 1);
  // This frame lets the new axis values take effect before the starting position is read.
  Frames(1, 0.02);
  const eng::Vec3 before = walker->transform().Position();
  RunFor(1, 0.02);
  const eng::Vec3 moved = walker->transform().Position() - before;
  EXPECT_NEAR(moved.x, 10.0f, 0.3f);
  // A heading 1.5 degrees off drifts about 0.26 units over 10, still inside 0.3.
  EXPECT_NEAR(moved.z, 0.0f, 0.3f);

  // The forward axis stays at 1, so standing still can come only from the stopped clock.
  eng::Time::SetTimeScale(0);
  const eng::Vec3 paused = walker->transform().Position();
  RunFor(2, 0.02);
  EXPECT_EQ(walker->transform().Position(), paused);
}

}  // namespace
