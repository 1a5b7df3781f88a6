#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/shooter/EnemyBrain.h"
#include "platform/shooter/EnemyDamage.h"
#include "platform/shooter/HitReceiver.h"
#include "platform/shooter/PlayerBody.h"
#include "tests/shooter/FeedbackJournal.h"
#include "tests/shooter/PlayerRigTest.h"

// What the struck object's components heard, in order, shared by the two kinds below.
std::vector<std::string>& ShotJournal() {
  static std::vector<std::string> journal;
  return journal;
}

// An enemy's damage that notes every hit it takes.
class ShotEnemyDamage : public eng::EnemyDamage {
 protected:
  void OnHitTaken() override { ShotJournal().push_back("enemy " + std::to_string(static_cast<int>(hitPoints))); }
  void OnKilled() override { ShotJournal().push_back("enemy killed"); }
};

// A game component on a shootable object that notes the shots it hears of.
class ShotListener : public eng::Component, public eng::HitReceiver {
 public:
  std::string label = "listener";
  eng::ShotHit last;
  // What it tells the gun the shot did.
  eng::ShotEffect effect;
  eng::ShotEffect OnShotHit(const eng::ShotHit& hit) override {
    last = hit;
    ShotJournal().push_back(label);
    return effect;
  }
};

REGISTER_COMPONENT(ShotEnemyDamage, 0) { t.Base<eng::EnemyDamage>(); }
REGISTER_COMPONENT(ShotListener, 0) { t.Field("label", &ShotListener::label); }

namespace {

using eng::Vec3;

class GunTest : public PlayerRigTest {
 protected:
  void SetUp() override {
    PlayerRigTest::SetUp();
    ShotJournal().clear();
  }
  int Sounds(const std::string& clip) const {
    int n = 0;
    for (const auto& played : engine->GetSystem<eng::AudioSystem>()->Journal()) n += played.clip.name == clip;
    return n;
  }
};

TEST_F(GunTest, FiresAtItsRateEmptiesTheMagazineAndReloadsFromTheReserve) {
  rifle->shotSound = {"audio", "shot"};
  Box("Target", 10, "Untagged", 13, R"(, {"type": "ShotListener"})");
  Settle();
  input->fireHold = true;
  // 20 frames a second, 5 rounds a second: a shot every fourth frame.
  Frames(4, 0.05);
  EXPECT_EQ(rifle->roundsLoaded, 2);
  Frames(4, 0.05);
  EXPECT_EQ(rifle->roundsLoaded, 1);
  Frames(4, 0.05);  // the last round; the empty magazine starts reloading by itself
  EXPECT_EQ(rifle->roundsLoaded, 0);
  Frames(1, 0.05);
  EXPECT_TRUE(rifle->IsReloading());
  input->fireHold = false;
  EXPECT_EQ(ShotJournal().size(), 3u);
  EXPECT_EQ(Sounds("shot"), 3);

  RunFor(0.8, 0.05);
  EXPECT_TRUE(rifle->IsReloading());
  EXPECT_EQ(rifle->roundsLoaded, 0);
  RunFor(0.15, 0.05);
  EXPECT_FALSE(rifle->IsReloading());
  EXPECT_EQ(rifle->roundsLoaded, 3);
  EXPECT_EQ(rifle->reserveRounds, 1);

  // A tap fires one round; the reload press tops the magazine up with what the reserve has left.
  input->firePress = true;
  Frames(1, 0.05);
  input->firePress = false;
  EXPECT_EQ(rifle->roundsLoaded, 2);
  input->reloadPress = true;
  Frames(1, 0.05);
  input->reloadPress = false;
  RunFor(1.05, 0.05);
  EXPECT_EQ(rifle->roundsLoaded, 3);
  EXPECT_EQ(rifle->reserveRounds, 0);
  EXPECT_FALSE(rifle->Reload()) << "a full magazine does not reload";
  EXPECT_EQ(ShotJournal().size(), 4u);
}

// The player's body hears of every shot that struck a live enemy or a target, whatever the distance:
// a hit, the kill, a head as its receiver says; shots at a dead enemy or at anything else are not news.
TEST_F(GunTest, TellsThePlayerOfEveryHitAndKillAtAnyDistance) {
  auto* journal = player->AddComponent<FeedbackJournal>();
  player->GetComponent<eng::PlayerBody>()->SetFeedbackListener(journal);
  rifle->fireRate = 0;
  rifle->magazineSize = rifle->roundsLoaded = 10;
  eng::SceneObject* soldier = Box("Soldier", 120, "Flesh", 13, R"(,
      {"type": "EnemyBrain", "viewDistance": 0}, {"type": "ShotEnemyDamage", "hitPoints": 70})");
  Settle();
  ASSERT_TRUE(rifle->Fire());
  ASSERT_TRUE(rifle->Fire());
  ASSERT_TRUE(rifle->Fire());  // the enemy is dead already
  ASSERT_EQ(journal->landed.size(), 2u);
  EXPECT_FALSE(journal->landed[0].kill);
  EXPECT_TRUE(journal->landed[1].kill);
  EXPECT_FALSE(journal->landed[1].head || journal->landed[1].explosion);
  EXPECT_NEAR(journal->landed[1].distance, 119.5, 0.01);
  EXPECT_NEAR(journal->landed[1].point.z, 119.5, 0.01);
  engine->Destroy(soldier);
  Frames(1);

  // A receiver says what the shot did to it; one that says nothing makes no news.
  eng::SceneObject* head = Box("Head", 4, "Flesh", 13, R"(, {"type": "ShotListener"})");
  Settle();
  ASSERT_TRUE(rifle->Fire());
  EXPECT_EQ(journal->landed.size(), 2u);
  head->GetComponent<ShotListener>()->effect = {true, false, true};
  ASSERT_TRUE(rifle->Fire());
  ASSERT_EQ(journal->landed.size(), 3u);
  EXPECT_TRUE(journal->landed[2].head);
  EXPECT_FALSE(journal->landed[2].kill);
  EXPECT_NEAR(journal->landed[2].distance, 3.5, 1e-3);
}

TEST_F(GunTest, NothingFiresWhileTheGameIsPausedOrWithAnEmptyReserve) {
  Box("Target", 10, "Untagged", 13, R"(, {"type": "ShotListener"})");
  Settle();
  input->fireHold = true;
  eng::Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(rifle->roundsLoaded, 3);
  eng::Time::SetTimeScale(1);
  rifle->reserveRounds = 0;
  RunFor(2);
  EXPECT_EQ(rifle->roundsLoaded, 0);
  EXPECT_FALSE(rifle->IsReloading());
  EXPECT_EQ(ShotJournal().size(), 3u);
}

TEST_F(GunTest, ALiveEnemysDamageComesFirstThenEveryReceiverInComponentOrder) {
  eng::SceneObject* target = Box("Soldier", 10, "Flesh", 13, R"(,
      {"type": "ShotListener", "label": "first"}, {"type": "EnemyBrain", "viewDistance": 0},
      {"type": "ShotEnemyDamage", "hitPoints": 100}, {"type": "ShotListener", "label": "second"})");
  Settle();
  ASSERT_TRUE(rifle->Fire());
  EXPECT_EQ(ShotJournal(), (std::vector<std::string>{"enemy 60", "first", "second"}));
  const eng::ShotHit& shot = target->GetComponent<ShotListener>()->last;
  EXPECT_FLOAT_EQ(shot.damage, 40);
  EXPECT_NEAR(glm::distance(shot.attackerPosition, Vec3(0, kEyes, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(shot.direction, Vec3(0, 0, 1)), 0, 1e-4);
  EXPECT_NEAR(shot.point.z, 9.5, 1e-3);
  EXPECT_EQ(shot.attacker.Get(), &rifle->Object());

  // Once the brain is off (a dead enemy, or one the game switched off) only the receivers hear of hits.
  ShotJournal().clear();
  target->GetComponent<eng::EnemyBrain>()->SetEnabled(false);
  Frames(1, 0.25);
  ASSERT_TRUE(rifle->Fire());
  EXPECT_EQ(ShotJournal(), (std::vector<std::string>{"first", "second"}));
  EXPECT_FLOAT_EQ(target->GetComponent<ShotEnemyDamage>()->hitPoints, 60);
}

TEST_F(GunTest, OnlyTheCharactersLayerIsHurtAndThePlayerAndTriggersAreShotThrough) {
  // A trigger zone and the player's own capsule lie on the way; the wall on the default layer stops the shot.
  eng::SceneObject* zone = Box("Zone", 3, "Untagged", 13, R"(, {"type": "ShotListener", "label": "zone"})");
  zone->GetComponent<eng::BoxCollider>()->isTrigger = true;
  Box("Wall", 6, "Untagged", 0, R"(, {"type": "ShotListener", "label": "wall"})");
  Box("Behind", 10, "Untagged", 13, R"(, {"type": "ShotListener", "label": "behind"})");
  Settle();
  ASSERT_TRUE(rifle->Fire());
  EXPECT_TRUE(ShotJournal().empty());
}

struct ImpactCase {
  const char* tag;
  const char* effect;
};

class ImpactTest : public GunTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactTest, TheStruckSurfaceTagPicksTheEffectWhichGoesAfterAWhile) {
  rack->fleshImpact = MakeTemplate(R"({"name": "Blood"})");
  rack->dummyTargetImpact = MakeTemplate(R"({"name": "Splinters"})");
  rack->helicopterImpact = MakeTemplate(R"({"name": "Sparks"})");
  rack->defaultImpact = MakeTemplate(R"({"name": "Dust"})");
  rack->impactSeconds = 0.5f;
  Box("Target", 10, GetParam().tag, 0);
  Settle();
  ASSERT_TRUE(rifle->Fire());
  const std::string name = std::string(GetParam().effect) + "(Clone)";
  eng::SceneObject* effect = engine->Find(name);
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->transform().Position().z, 9.5, 1e-3);
  RunFor(0.6);
  EXPECT_EQ(engine->Find(name), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tags, ImpactTest,
                         ::testing::Values(ImpactCase{"Flesh", "Blood"}, ImpactCase{"DummyTarget", "Splinters"},
                                           ImpactCase{"Helicopter", "Sparks"}, ImpactCase{"Untagged", "Dust"},
                                           ImpactCase{"Metal", "Dust"}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(GunTest, TheRackReachesThePlayerAndItsBulletTime) {
  eng::PlayerBody* body = rack->Player();
  ASSERT_EQ(body, player->GetComponent<eng::PlayerBody>());
  body->StartSequence(body->BulletTime(1));
  EXPECT_TRUE(body->InBulletTime());
  EXPECT_LT(eng::Time::TimeScale(), 1);
}

TEST_F(GunTest, TheCameraZoomsToTheWeaponsFieldOfViewWhileZoomIsHeld) {
  Frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
  input->zoomHold = true;
  Frames(1);
  EXPECT_TRUE(rifle->IsZoomed());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 15);
  input->zoomHold = false;
  Frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(GunTest, SpreadScattersShotsInsideItsConeFromTheSeededNumbers) {
  rifle->spread = 2;
  rifle->fireRate = 0;
  rifle->roundsLoaded = rifle->magazineSize = 200;
  eng::SceneObject* target = SpawnAt(R"({"name": "Screen", "layer": 13,
      "components": [{"type": "BoxCollider", "size": [40, 40, 1]}, {"type": "ShotListener"}]})", Vec3(0, kEyes, 20));
  Settle();
  const float edge = 19.5f * std::tan(glm::radians(2.0f));
  float widest = 0;
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(rifle->Fire());
    const Vec3 p = target->GetComponent<ShotListener>()->last.point;
    widest = std::max(widest, glm::length(glm::vec2(p.x, p.y - kEyes)));
  }
  EXPECT_LE(widest, edge + 1e-3);
  EXPECT_GT(widest, edge * 0.8f) << "shots reach out to the cone's edge";
}

}  // namespace
