/*
 * Hits enemies and checks what follows, from the loss of hit points to the fall of the body.
 * Damage goes in through ApplyDamage, directly or by way of the fixture's Hit, and frames are run
 * before reading results that take time, such as a push or a landing. A damage component that
 * keeps notes turns its two hooks into text, so one list shows both their order and the enemy's
 * state at each call. The fall tests use the fixture's plain enemy and read where its root ends
 * up.
 */
#include <glm/geometric.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/shooter/FallingBody.h"
#include "tests/shooter/EnemyTest.h"

// Writes down what the game side of an enemy's damage hears, and the state the enemy is in then.
class JournalingEnemyDamage : public eng::EnemyDamage {
 public:
  std::vector<std::string> notes;

 protected:
  void OnHitTaken() override { notes.push_back("hit " + std::to_string(static_cast<int>(hitPoints))); }
  void OnKilled() override {
    // The hit points are written with six decimals here, so a remainder such as 0.4 would show in
    // the note, where the cast to int above would hide it.
    notes.push_back("killed " + std::to_string(hitPoints) + (brain->Enabled() ? " brain on" : " brain off"));
  }
};

// Naming the base lets scene text set fields such as hitPoints and deathSound, which this type has
// from EnemyDamage.
REGISTER_COMPONENT(JournalingEnemyDamage, 0) { t.Base<eng::EnemyDamage>(); }
REGISTER_COMPONENT(EnemyZoneProbe, 0) {}

namespace {

using eng::Vec3;

class EnemyDamageTest : public EnemyTest {
 protected:
  // The sign starts inactive and only the onDeath entry turns it on, so its state later tells
  // whether the death actions ran.
  eng::SceneObject* JournaledEnemy() {
    eng::SceneObject* o = Spawn(R"({"name": "Enemy", "components": [
        {"type": "EnemyBrain"},
        {"type": "JournalingEnemyDamage", "hitPoints": 100, "deathSound": "audio:pain", "deathVolume": 0.5,
         "onDeath": [{"target": "@Dead Sign", "call": "SetActive", "arg": true}]}],
      "children": [{"name": "Dead Sign", "active": false}]})");
    Place(o, Vec3(0, 0, 10), 180);
    return o;
  }
  int Sounds(const std::string& clip) const {
    int n = 0;
    // The comparison adds 1 for each entry with this clip name, over the whole journal so far.
    for (const auto& played : engine->GetSystem<eng::AudioSystem>()->Journal()) n += played.clip.name == clip;
    return n;
  }
};

TEST_F(EnemyDamageTest, HitsThenTheKillThenTheDeathThenNothing) {
  eng::SceneObject* enemy = JournaledEnemy();
  auto* damage = enemy->GetComponent<JournalingEnemyDamage>();
  auto* brain = enemy->GetComponent<eng::EnemyBrain>();
  Frames(1);

  Hit(brain, 30);
  Hit(brain, 30);
  EXPECT_EQ(Sounds("pain"), 0);
  // 100 - 30 - 30 leaves 40, so 55 would give -15 without the stop at zero.
  Hit(brain, 55);  // past zero: the hit points stop at exactly 0
  Hit(brain, 55);  // the same frame, on a dead enemy
  Frames(1);
  Hit(brain, 55);

  // The killing hit calls OnKilled instead of OnHitTaken, and the brain is still on during that
  // call; it is off by the time the test reads it below. The two later hits add no note.
  EXPECT_THAT(damage->notes, ::testing::ElementsAre("hit 70", "hit 40", "killed 0.000000 brain on"));
  EXPECT_EQ(damage->hitPoints, 0);
  EXPECT_TRUE(damage->IsDead());
  EXPECT_FALSE(brain->Enabled());
  EXPECT_TRUE(enemy->transform().Find("Dead Sign")->Object().ActiveSelf());
  EXPECT_EQ(Sounds("pain"), 1);
}

// The two components sit on different objects of one hierarchy, so each has to search beyond its
// own object to find the other.
TEST_F(EnemyDamageTest, FindsItsBrainAboveItAndItsBrainFindsItBelow) {
  eng::SceneObject* o = Spawn(R"({"name": "Enemy", "components": [{"type": "EnemyBrain"}],
      "children": [{"name": "Body", "components": [{"type": "EnemyDamage"}]}]})");
  auto* brain = o->GetComponent<eng::EnemyBrain>();
  auto* damage = o->transform().Find("Body")->Object().GetComponent<eng::EnemyDamage>();
  EXPECT_EQ(brain->Damage(), damage);
  EXPECT_EQ(damage->brain.Get(), brain);
}

TEST_F(EnemyDamageTest, AKillingHitPushesTheStruckRigidBody) {
  eng::EnemyBrain* enemy = Enemy(Vec3(0, 0, 10), 180);
  // Without gravity the loose part hangs where it is put, and the only velocity it can gain along
  // z comes from the hit.
  eng::SceneObject* part = Spawn(R"({"name": "Arm", "components": [{"type": "SphereCollider", "radius": 0.2},
                                     {"type": "Rigidbody", "mass": 2, "useGravity": false}]})");
  part->transform().SetPosition(Vec3(0, 1.2f, 12));
  Frames(1);
  auto* rigidbody = part->GetComponent<eng::Rigidbody>();
  enemy->Damage()->ApplyDamage(40, Vec3(0, 0, 1), Vec3(0), nullptr, true, false, rigidbody, 3);
  Frames(1);
  EXPECT_FLOAT_EQ(rigidbody->Velocity().z, 0);  // a hit that leaves the enemy alive pushes nothing
  // The first hit left 60 of 100 hit points, so 80 kills. A push of 3 on a mass of 2 gives 3 / 2 =
  // 1.5 m/s.
  enemy->Damage()->ApplyDamage(80, Vec3(0, 0, 1), Vec3(0), nullptr, true, false, rigidbody, 3);
  Frames(1);
  EXPECT_NEAR(rigidbody->Velocity().z, 1.5f, 1e-4);
}

struct FallCase {
  const char* name;
  float obstacleHeight;  // 0 for none; the obstacle stands 0.8 m ahead of the feet
  bool passes;
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class EnemyFallTest : public EnemyTest, public ::testing::WithParamInterface<FallCase> {};

// Shot along +z with a push of 3 m/s, the enemy slides 1.5 m while it topples.
TEST_P(EnemyFallTest, TopplesAlongTheShotAndLiesOnTheGroundWithItsPartsIntact) {
  const FallCase& c = GetParam();
  // A block is placed by its centre: 1 m thick at y = -0.5, its top lies at y = 0, where the feet
  // stand.
  Block("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  // Half the height as centre rests the obstacle on the ground. Its depth of 0.2 around z = 0.9
  // puts the near face at 0.8.
  if (c.obstacleHeight > 0) Block("Obstacle", Vec3(0, c.obstacleHeight / 2, 0.9f), Vec3(4, c.obstacleHeight, 0.2f));
  eng::EnemyBrain* enemy = Enemy(Vec3(0, 0, 0), 180);
  Frames(1);
  enemy->Damage()->ApplyDamage(200, Vec3(0, 0, 1), Vec3(0, 1.6f, -20), nullptr, true, false, nullptr, 3);
  RunFor(2);

  const auto* fall = enemy->Object().GetComponent<eng::FallingBody>();
  EXPECT_TRUE(fall->HasLanded());
  EXPECT_FALSE(fall->IsFalling());
  // Up is a unit vector, so a dot product above 0.99 means the body lies within about 8 degrees of
  // the +z axis.
  EXPECT_GT(glm::dot(enemy->transform().Up(), Vec3(0, 0, 1)), 0.99f) << "head towards the shot";
  const Vec3 feet = enemy->transform().Position();
  // A free slide ends near 1.5 m, past the obstacle's far face at 1.0. A blocked one has to stop
  // short of the obstacle's middle at 0.9.
  if (c.passes)
    EXPECT_GT(feet.z, 1.2f);
  else
    EXPECT_LT(feet.z, 0.9f);
  EXPECT_NEAR(feet.y, fall->lieHeight, 0.05f);
  // The fall must leave the torso's tag, layer and collider as they were, so that the lying body
  // can still be struck and recognised.
  eng::SceneObject& torso = enemy->transform().Find("Torso")->Object();
  EXPECT_EQ(torso.Tag(), "Flesh");
  EXPECT_EQ(torso.Layer(), 13);
  EXPECT_TRUE(torso.GetComponent<eng::Collider>()->InWorld());
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyFallTest,
                         ::testing::Values(FallCase{"OpenGround", 0, true}, FallCase{"OverALowRail", 0.8f, true},
                                           FallCase{"AgainstAWall", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, ABodyShotOffALedgeFallsIntoTheZoneBelow) {
  Block("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  Block("Ledge", Vec3(0, 4, 0), Vec3(4, 8, 4));  // its top at 8 m, its edge at z = -2
  // The zone fills y from 0 to 4 and z from -6 to 0, below the ledge's top, so a body that stays
  // up there never reaches it.
  eng::SceneObject* zone = Block("Zone", Vec3(0, 2, -3), Vec3(6, 4, 6), true);
  auto* probe = zone->AddComponent<EnemyZoneProbe>();
  // The feet start 0.8 m from the edge at z = -2.
  eng::EnemyBrain* enemy = Enemy(Vec3(0, 8, -1.2f), 180);
  auto* fall = enemy->Object().GetComponent<eng::FallingBody>();
  fall->towardsAttacker = true;
  Frames(1);
  // Shot from below in front: the body pitches towards the shooter, off the ledge.
  enemy->Damage()->ApplyDamage(200, glm::normalize(Vec3(0, 7.6f, 28)), Vec3(0, 1.6f, -30), nullptr, true, false,
                               nullptr, 2.75f);
  RunFor(3);
  // The probe notes tags, and Flesh is the torso's. Other colliders may enter the zone as well, so
  // the list is not compared as a whole.
  EXPECT_THAT(probe->entered, ::testing::Contains("Flesh"));
  EXPECT_TRUE(fall->HasLanded());
  // Resting at lieHeight above y = 0 means the ground stopped the body; on the ledge it would lie
  // about 8 m higher.
  EXPECT_NEAR(enemy->transform().Position().y, fall->lieHeight, 0.05f);
  EXPECT_LT(enemy->transform().Position().z, -2);
}

}  // namespace
