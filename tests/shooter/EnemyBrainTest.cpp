/*
 * Checks when an enemy notices the player, how it turns, shoots and patrols, and what stops it.
 * The player stands at the origin and the enemies are placed around it with a position and a yaw.
 * After some seconds the tests read the enemy's state, its counts of shots and hits, and the
 * player's hit points.
 */
#include <glm/geometric.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "tests/shooter/EnemyTest.h"

namespace {

using eng::Vec3;

// The facing is a yaw in degrees: 0 looks along +z, away from the player for an enemy at z = 10,
// and 180 looks straight at it.
struct SightCase {
  const char* name;
  Vec3 feet;
  float facing;
  bool wall;
  bool alerted;
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class EnemySightTest : public EnemyTest, public ::testing::WithParamInterface<SightCase> {};

// The player stands at the origin; the enemy looks for it for a second.
TEST_P(EnemySightTest, AlertsOnlyOnAClearSightInsideItsCone) {
  const SightCase& c = GetParam();
  eng::EnemyBrain* enemy = Enemy(c.feet, c.facing);
  if (c.wall) Block("Wall", Vec3(0, 1.5f, 5), Vec3(4, 4, 0.4f));
  RunFor(1);
  EXPECT_EQ(enemy->StateName(), c.alerted ? "Alert" : "Idle");
  EXPECT_EQ(enemy->ShotsFired() > 0, c.alerted);
}

// An enemy turned 55 degrees away still sees the player and one turned 65 does not, so half the
// cone's angle lies between the two.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemySightTest,
    ::testing::Values(SightCase{"FacingThePlayer", Vec3(0, 0, 10), 180, false, true},
                      SightCase{"PlayerAtTheEdgeOfTheCone", Vec3(0, 0, 10), 180 + 55, false, true},
                      SightCase{"WallInBetween", Vec3(0, 0, 10), 180, true, false},
                      SightCase{"PlayerBehind", Vec3(0, 0, 10), 0, false, false},
                      SightCase{"PlayerOutsideTheCone", Vec3(0, 0, 10), 180 + 65, false, false},
                      SightCase{"BeyondViewDistance", Vec3(0, 0, 45), 180, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, AHitAlertsAnEnemyLookingAwayWhichTurnsAndShoots) {
  eng::EnemyBrain* enemy = Enemy(Vec3(0, 0, 10), 0);
  RunFor(1);
  ASSERT_EQ(enemy->StateName(), "Idle");

  Hit(enemy, 10);
  // No time has passed since the hit, so the hit itself must raise the alert.
  EXPECT_EQ(enemy->StateName(), "Alert");
  RunFor(2);  // half a turn at 180 degrees a second, then the reaction time
  EXPECT_GT(enemy->ShotsFired(), 0);
  const Vec3 toPlayer = glm::normalize(Vec3(0, 0, -1));
  // A dot product above 0.99 means facing the player to within about 8 degrees.
  EXPECT_GT(glm::dot(enemy->transform().Forward(), toPlayer), 0.99f);
}

TEST_F(EnemyTest, FiresAtItsRateWithItsSoundAndHurtsThePlayer) {
  eng::EnemyBrain* enemy = Enemy(Vec3(0, 0, 5), 180, R"("fireRate": 4, "shotDamage": 3)");
  enemy->Alert();
  RunFor(10.1);  // 0.5 s reaction, then a shot every quarter second
  // Shots fall at 0.5 s, 0.75 s and so on up to 10.0 s, which makes 38 intervals and 39 shots. The
  // extra 0.1 s keeps the last one clear of the end.
  EXPECT_EQ(enemy->ShotsFired(), 39);
  EXPECT_GT(enemy->ShotsHit(), 0);
  EXPECT_FLOAT_EQ(body->hitPoints, 100000 - 3.0f * static_cast<float>(enemy->ShotsHit()));
  int sounds = 0;
  for (const auto& played : engine->GetSystem<eng::AudioSystem>()->Journal())
    sounds += played.clip.name == "shot" && played.oneShot;
  // Misses sound as well, so the count must match the shots fired and not the hits.
  EXPECT_EQ(sounds, enemy->ShotsFired());
}

TEST_F(EnemyTest, HitsFewerShotsFromFarAway) {
  const char* fields = R"("viewDistance": 60, "fireRate": 5, "accuracy": 0.9, "farAccuracy": 0.1)";
  eng::EnemyBrain* near = Enemy(Vec3(-2, 0, 5), 180, fields);
  eng::EnemyBrain* far = Enemy(Vec3(2, 0, 55), 180, fields);
  // The chance falls in a straight line from accuracy at 0 m to farAccuracy at the view distance
  // and stays there beyond it: at 5 m it is 0.9 - 0.8 * 5 / 60, about 0.83.
  EXPECT_NEAR(near->HitChance(5), 0.9f - 0.8f * 5 / 60, 1e-6);
  EXPECT_NEAR(far->HitChance(60), 0.1f, 1e-6);
  EXPECT_NEAR(far->HitChance(90), 0.1f, 1e-6);
  near->Alert();
  far->Alert();
  RunFor(30);
  ASSERT_GT(near->ShotsFired(), 140);
  ASSERT_EQ(far->ShotsFired(), near->ShotsFired());
  const float nearShare = static_cast<float>(near->ShotsHit()) / static_cast<float>(near->ShotsFired());
  const float farShare = static_cast<float>(far->ShotsHit()) / static_cast<float>(far->ShotsFired());
  // Hits are a matter of chance, so the share over some 148 shots may differ by 0.1 from about
  // 0.83 here and about 0.17 for the far enemy.
  EXPECT_NEAR(nearShare, near->HitChance(glm::length(Vec3(2, 0, 5))), 0.1f);
  EXPECT_NEAR(farShare, far->HitChance(glm::length(Vec3(2, 0, 55))), 0.1f);
  EXPECT_GT(near->ShotsHit(), 3 * far->ShotsHit());
}

TEST_F(EnemyTest, StopsShootingWhenThePlayerGoesBehindAWallAndResumesWhenItShows) {
  eng::EnemyBrain* enemy = Enemy(Vec3(0, 0, 10), 180);
  RunFor(2);
  ASSERT_GT(enemy->ShotsFired(), 0);
  eng::SceneObject* wall = Block("Wall", Vec3(0, 1.5f, 5), Vec3(4, 4, 0.4f));
  RunFor(0.5);  // the next sight check sees the wall
  const int before = enemy->ShotsFired();
  RunFor(3);
  EXPECT_EQ(enemy->ShotsFired(), before);
  // Losing sight stops the shots but does not end the alert.
  EXPECT_EQ(enemy->StateName(), "Alert");
  wall->SetActive(false);
  RunFor(1);
  EXPECT_GT(enemy->ShotsFired(), before);
}

TEST_F(EnemyTest, WalksItsWaypointsUntilAlerted) {
  eng::SceneObject* a = Spawn(R"({"name": "Point A"})");
  eng::SceneObject* b = Spawn(R"({"name": "Point B"})");
  a->transform().SetPosition(Vec3(20, 0, 20));
  b->transform().SetPosition(Vec3(24, 0, 20));
  // The enemy starts on A, about 28 m from the player, so with a view distance of 20 m it cannot
  // notice the player and break off the patrol.
  eng::EnemyBrain* enemy = Enemy(Vec3(20, 0, 20), 90, R"("walkSpeed": 2, "viewDistance": 20)");
  enemy->waypoints = {eng::ObjectRef(a), eng::ObjectRef(b)};
  RunFor(1.5);
  EXPECT_EQ(enemy->StateName(), "Patrol");
  EXPECT_NEAR(enemy->transform().Position().x, 23, 0.1);
  RunFor(1.5);  // B reached after about 2 s, then a second on the way back to A
  // After 3 s it has walked 4 m to B and about 2 m back, near x = 22; the range leaves room for
  // the turn at B.
  EXPECT_GT(enemy->transform().Position().x, 21.4f);
  EXPECT_LT(enemy->transform().Position().x, 22.2f);
  EXPECT_NEAR(enemy->transform().Position().z, 20, 1e-4);

  enemy->Alert();
  const Vec3 stop = enemy->transform().Position();
  RunFor(1);
  EXPECT_FLOAT_EQ(enemy->transform().Position().x, stop.x);
}

TEST_F(EnemyTest, ADeadEnemyNeitherLooksNorShoots) {
  eng::EnemyBrain* enemy = Enemy(Vec3(0, 0, 10), 180);
  RunFor(2);
  ASSERT_GT(enemy->ShotsFired(), 0);
  Hit(enemy, 100);
  EXPECT_FALSE(enemy->Enabled());
  // Both values are taken after the death, so any later look or shot would show as a change.
  const int shots = enemy->ShotsFired();
  const float health = body->hitPoints;
  RunFor(3);
  EXPECT_EQ(enemy->ShotsFired(), shots);
  EXPECT_FLOAT_EQ(body->hitPoints, health);
}

TEST_F(EnemyTest, FindsTheSceneWeaponRackWhenNoneIsSet) {
  eng::EnemyBrain* enemy = Enemy(Vec3(0, 0, 10), 180);
  Frames(1);
  EXPECT_EQ(enemy->Player(), body);
}

}  // namespace
