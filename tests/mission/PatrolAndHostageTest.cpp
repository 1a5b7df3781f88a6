/*
 * Checks patrolling enemies and hostage rescue with the real Patrol Point and Hostage Spot
 * templates placed in a level. Patrol tests enter points, by a direct callback or by moving the
 * enemy into a trigger volume, then read the chosen point and the log. Hostage tests walk a tagged
 * player into the spot and follow what the hostages do over time. The random generator is seeded
 * where the number of draws matters.
 */
#include <glm/geometric.hpp>

#include "mission/EnemyPatroling.h"
#include "mission/ReleaseHostage.h"
#include "platform/engine/AnimationPlayer.h"
#include "platform/engine/Random.h"
#include "tests/mission/MissionObjectTest.h"

namespace {

using eng::Vec3;

class PatrolTest : public MissionObjectTest {
 protected:
  // A patrolling enemy at the origin with `points` patrol points ten metres apart along x.
  EnemyPatroling& Patroller(int points) {
    eng::SceneObject* enemy = engine->CreateObject("Patrolling Enemy");
    enemy->AddComponent<eng::BoxCollider>()->size = Vec3(0.6f, 1.8f, 0.6f);
    auto* patrol = enemy->AddComponent<EnemyPatroling>();
    // With two points they stand at x = 10 and x = 20, in the order of their indices.
    for (int i = 0; i < points; ++i)
      patrol->patrolingPoints.emplace_back(Place("Patrol Point", Vec3(10.0f * (i + 1), 0, 0)));
    Frames(1);
    return *patrol;
  }
};

TEST_F(PatrolTest, EnteringAPatrolPointAlwaysHeadsForTheOtherPointAndStepsTowardsIt) {
  StartLevel(4);
  EnemyPatroling& patrol = Patroller(2);
  // Both points share this name and the same one is entered every time. The target still
  // alternates, so the choice depends on the current index and not on the point that was touched.
  eng::SceneObject* point = Object("Patrol Point(Clone)");
  eng::Random::Seed(7);
  eng::Log::ClearCapture();
  for (int entry = 0; entry < 20; ++entry) {
    SCOPED_TRACE(entry);
    const int before = patrol.current;
    const Vec3 from = patrol.transform().Position();
    // With exactly two points, 1 - before is the other index: 0 gives 1, and 1 gives 0.
    const Vec3 goal = patrol.patrolingPoints[static_cast<size_t>(1 - before)].Get()->transform().Position();
    patrol.OnTriggerEnter(*point->GetComponent<eng::BoxCollider>());
    ASSERT_EQ(patrol.current, 1 - before);
    // One step of `speed` × the frame's time step, towards the point it now heads for.
    const Vec3 moved = patrol.transform().Position() - from;
    EXPECT_NEAR(glm::length(moved), patrol.speed * eng::Time::DeltaTime(), 1e-4);
    EXPECT_GT(glm::dot(moved, goal - from), 0);
  }
  // Every draw was logged, and a draw of the current point was followed by another draw.
  const auto& lines = eng::Log::Captured();
  // The first six characters, "Next: ", are cut off to get the drawn index, which the following
  // line must repeat.
  int draws = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text.rfind("Next: ", 0) == 0) {
      ++draws;
      ASSERT_LT(i + 1, lines.size());
      EXPECT_EQ(lines[i + 1].text, "moveTo:" + lines[i].text.substr(6));
    }
  // Twenty entries need at least twenty draws, so anything above that is a repeat. The fixed seed
  // keeps this from depending on luck.
  EXPECT_GT(draws, 20);  // some draws hit the current point and were drawn again
}

TEST_F(PatrolTest, WalkingIntoAPatrolPointDrawsTheNextOne) {
  StartLevel(4);
  EnemyPatroling& patrol = Patroller(2);
  // Starts clear of both points and lets physics see it there, so that the move to x = 10 counts
  // as a fresh entry.
  patrol.transform().SetPosition({-20, 1, 0});
  Frames(1, 0.02);
  eng::Log::ClearCapture();
  patrol.transform().SetPosition({10, 1, 0});
  Frames(1, 0.02);
  EXPECT_EQ(patrol.current, 1);
  EXPECT_GE(eng::Log::Count("moveTo:1"), 1);
}

// Fewer than two points would redraw for ever: the enemy stays put and the scene is named.
TEST_F(PatrolTest, FewerThanTwoPointsIsReportedAndDrawsNothing) {
  // With no points there is nothing to draw, and with one every draw would be the current point
  // again.
  for (int points : {0, 1}) {
    SCOPED_TRACE(points);
    StartLevel(4);
    EnemyPatroling& patrol = Patroller(points);
    eng::Log::ClearCapture();
    patrol.RandomGenerate();
    EXPECT_EQ(Errors(), 1);
    // The message has to quote the enemy's object name, so that the wrongly set up one can be
    // found.
    EXPECT_NE(eng::Log::Captured().at(0).text.find("\"Patrolling Enemy\""), std::string::npos);
    EXPECT_EQ(eng::Log::Count("Next: 0"), 0);
    EXPECT_EQ(patrol.transform().Position(), Vec3(0));
  }
}

TEST_F(PatrolTest, ADeadPatrollerCountsWithoutTheKillRulesAndIsRemovedTwoSecondsLater) {
  // A single kill is enough to win here, so a missing LevelComplete after the death shows that the
  // kill rules did not run.
  StartLevel(4, [](GameManager& g) { g.enemiesToKill = 1; });
  EnemyPatroling& patrol = Patroller(2);
  patrol.EnemyDied();
  EXPECT_EQ(gm->currentlyKilledEnemies, 1);
  EXPECT_EQ(LogLines("Enemy Died: 1"), 1);
  EXPECT_EQ(LogLines("LevelComplete"), 0);
  // The two waits bracket the delay: still present at 1.9 s, gone by 2.1 s.
  RunFor(1.9);
  EXPECT_EQ(CountNamed("Patrolling Enemy"), 1);
  RunFor(0.2);
  EXPECT_EQ(CountNamed("Patrolling Enemy"), 0);
  // The next report through the kill rules sees the raised count.
  gm->EnemiesKilled();
  EXPECT_EQ(LogLines("LevelComplete"), 1);
}

class HostageTest : public MissionObjectTest {
 protected:
  void SetUpSpot() {
    // The level has to be loaded first, since both the spot and the player object live in its
    // scene. The tag and the collider are what let the spot's trigger volume notice and recognise
    // the player.
    StartLevel(5);
    spot = Place("Hostage Spot", Vec3(20, 0, 0));
    player = Object("FPS Player");
    player->SetTag("Player");
    player->AddComponent<eng::BoxCollider>()->size = Vec3(0.8f, 1.8f, 0.8f);
    Frames(1);
  }
  ReleaseHostage& Release() const { return *spot->GetComponent<ReleaseHostage>(); }
  eng::SceneObject* Hostage(int n) const { return Object("Hostage Spot(Clone)/Hostage " + std::to_string(n)); }

  eng::SceneObject* spot = nullptr;
  eng::SceneObject* player = nullptr;
};

TEST_F(HostageTest, ReachedHostagesFollowThePlayerAndTheSpotShowsItsFirstChild) {
  SetUpSpot();
  // Off the spot's centre by 2.5 units, yet still inside its trigger volume.
  WalkTo(player, Vec3(22.5f, 0, 0));
  EXPECT_TRUE(Release().release);
  // The child appears after a delay: still hidden 0.7 s after the entry step, shown by 0.85 s.
  RunFor(0.7);
  EXPECT_FALSE(Shown("Hostage Spot(Clone)/Rescued"));
  RunFor(0.15);
  EXPECT_TRUE(Shown("Hostage Spot(Clone)/Rescued"));

  // Far outside the spot, so the hostages must keep following after the player has left the
  // trigger volume.
  player->transform().SetPosition({60, 0, 0});
  const float before = glm::distance(Hostage(1)->transform().Position(), Vec3(60, 0, 0));
  RunFor(1);
  const float after = glm::distance(Hostage(1)->transform().Position(), Vec3(60, 0, 0));
  // The distance shrinks by the full speed times one second only if the hostage walks straight at
  // the player.
  EXPECT_NEAR(before - after, Release().moveSpeed * 1.0f, 0.05f);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const Vec3 toPlayer = glm::normalize(Vec3(60, 0, 0) - Hostage(n)->transform().Position());
    // A dot product above 0.99 means facing within about 8 degrees of the player.
    EXPECT_GT(glm::dot(Hostage(n)->transform().Forward(), toPlayer), 0.99f);
    EXPECT_TRUE(Hostage(n)->GetComponentInChildren<eng::AnimationPlayer>()->IsPlaying("walk"));
  }
}

TEST_F(HostageTest, EnteringTwiceShowsTheChildAgainAndTheHostagesKeepFollowing) {
  SetUpSpot();
  WalkTo(player, Vec3(22.5f, 0, 0));
  RunFor(1);
  // The test hides the child itself, so seeing it again can only be the work of the second entry.
  Object("Hostage Spot(Clone)/Rescued")->SetActive(false);
  // Leaving first is needed, because a trigger reports an entry again only after the player has
  // been outside.
  WalkTo(player, Vec3(60, 0, 0));
  WalkTo(player, Vec3(22.5f, 0, 0));
  RunFor(1);
  EXPECT_TRUE(Shown("Hostage Spot(Clone)/Rescued"));
  EXPECT_TRUE(Release().release);
  player->transform().SetPosition({60, 0, 0});
  const Vec3 at = Hostage(2)->transform().Position();
  RunFor(0.5);
  // The player stands at x = 60, so a growing x means the hostage is still on its way after the
  // second entry.
  EXPECT_GT(Hostage(2)->transform().Position().x, at.x);
}

}  // namespace
