/*
 * Checks how a hit on one body part becomes damage to the soldier, and when it also plays the
 * head-shot sound, banner and slow motion. Tests place soldiers with named parts, then either call
 * ApplyDamage directly, to choose the hit's origin and source, or go through the Shoot helper.
 * Results are read from the soldier's hit points, the audio journal, the banner, the part's state
 * and the captured log. A last group checks which pairs of living and dead enemies stop colliding.
 */
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/mission/SoldierTest.h"

namespace {

using eng::Vec3;

// Has to match the logged line character for character, because LogLines compares whole lines.
const char* const kNoEnemyLine =
    "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script component, "
    "please set reference in inspector.";

class LocationDamageTest : public SoldierTest {
 protected:
  // The base set-up has to come first, since the banner needs the engine and Ui() looks its
  // controller up in the loaded scene. The banner starts hidden, so finding it active later means
  // a head shot showed it.
  void SetUp() override {
    SoldierTest::SetUp();
    banner = engine->CreateObject("Head Shot Banner");
    banner->SetActive(false);
    Ui().headShot = eng::ObjectRef(banner);
  }

  // Filters the journal by clip name, so gunfire or other sounds played during a test do not count
  // as head shots.
  std::vector<eng::AudioSystem::Played> HeadShotSounds() const {
    std::vector<eng::AudioSystem::Played> found;
    for (const auto& played : engine->GetSystem<eng::AudioSystem>()->Journal())
      if (played.clip.name == "headshot") found.push_back(played);
    return found;
  }
  // Whether the head-shot effects played: the sound, the banner and the part's state.
  bool EffectsPlayed(const LocationDamage* part) const {
    // The sound is taken as the reference and the other two signs must agree with it. A
    // half-played effect therefore fails here, whether the caller expects effects or not.
    const bool sound = !HeadShotSounds().empty();
    EXPECT_EQ(sound, banner->ActiveSelf());
    EXPECT_EQ(sound, part->headShotState);
    return sound;
  }

  eng::SceneObject* banner = nullptr;
};

// One hit on a fresh soldier and its expected outcome. The distance is measured from the part
// itself back along Z, and the damage is the amount before the part's multiplier.
struct HitCase {
  const char* name;
  const char* part;
  float distance;
  bool isPlayer;
  bool isExplosion;
  float damage;
  float hitPointsAfter;
  bool effects;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class LocationHitTest : public LocationDamageTest, public ::testing::WithParamInterface<HitCase> {};

// The soldier has 100 hit points; the head multiplies the player's damage by 3, the legs by 0.6.
TEST_P(LocationHitTest, ScalesThePlayersDamageAndPlaysHeadShotsOnlyForCloseKills) {
  const HitCase& c = GetParam();
  eng::SceneObject* soldier = Soldier(Vec3(0, 0, 30), 180);
  Frames(1);
  LocationDamage* part = Part(soldier, c.part);
  // The rows vary this origin while the player's transform stays the same, so the range rule is
  // tested against the hit's position and not against where the player stands.
  const Vec3 from = part->transform().Position() + Vec3(0, 0, -c.distance);
  part->ApplyDamage(c.damage, Vec3(0, 0, 1), from, &player->transform(), c.isPlayer, c.isExplosion);

  EXPECT_FLOAT_EQ(Damage(soldier)->hitPoints, c.hitPointsAfter);
  // Runs for the rows without effects too, so a sound, banner or state that appears wrongly is
  // caught.
  EXPECT_EQ(EffectsPlayed(part), c.effects);
  if (c.effects) {
    const auto sound = HeadShotSounds().at(0);
    EXPECT_FLOAT_EQ(sound.volume, 0.6f);
    // A spatial blend of 0 makes the sound flat, equally loud wherever it is placed; its position
    // is still checked below.
    EXPECT_FLOAT_EQ(sound.spatialBlend, 0);
    EXPECT_FLOAT_EQ(sound.pitch, 1);
    EXPECT_FLOAT_EQ(sound.minDistance, 1);
    EXPECT_FLOAT_EQ(sound.maxDistance, 500);
    EXPECT_NEAR(glm::distance(sound.position, part->transform().Position()), 0, 1e-4);
  }
}

// The rows change one condition at a time. A player's 40 on the head counts as 120 and kills,
// while 20 counts as 60 and leaves 40. Explosions and other attackers are not scaled, so their 40
// leaves 60. The 14.9 and 15 rows pin the range limit, with 15 itself already too far. Hit points
// stop at 0: a hit of 120 leaves 0, not -20.
INSTANTIATE_TEST_SUITE_P(
    Table, LocationHitTest,
    ::testing::Values(HitCase{"CloseHeadShot", "Head", 10, true, false, 40, 0, true},
                      HitCase{"HeadShotJustInsideRange", "Head", 14.9f, true, false, 40, 0, true},
                      HitCase{"HeadShotFromFifteenUnits", "Head", 15, true, false, 40, 0, false},
                      HitCase{"HeadShotFromFarAway", "Head", 80, true, false, 40, 0, false},
                      HitCase{"HeadHitThatDoesNotKill", "Head", 5, true, false, 20, 40, false},
                      HitCase{"ExplosionOnTheHead", "Head", 5, true, true, 40, 60, false},
                      HitCase{"ExplosionKill", "Head", 5, true, true, 120, 0, false},
                      HitCase{"SomeoneElseOnTheHead", "Head", 5, false, false, 40, 60, false},
                      HitCase{"SomeoneElseKills", "Head", 5, false, false, 120, 0, false},
                      HitCase{"CloseTorsoKill", "Torso", 5, true, false, 120, 0, false},
                      HitCase{"LegHit", "Legs", 5, true, false, 100, 40, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocationDamageTest, PlayersShotReachesThePartWithTheCameraAsAttacker) {
  eng::SceneObject* soldier = Soldier(Vec3(0, 0, 8), 180);
  Frames(1);
  Shoot(Part(soldier, "Head"), 20, Vec3(0, 1.6f, 0));
  // The head triples 20 to 60, leaving 40; the second identical shot takes the rest and is the
  // kill that earns the effects.
  EXPECT_FLOAT_EQ(Damage(soldier)->hitPoints, 40);
  EXPECT_EQ(soldier->GetComponent<eng::EnemyBrain>()->StateName(), "Alert");
  Shoot(Part(soldier, "Head"), 20, Vec3(0, 1.6f, 0));
  EXPECT_TRUE(EffectsPlayed(Part(soldier, "Head")));
  // The banner takes itself down again within this time, without a further call from the test.
  RunFor(0.55);
  EXPECT_FALSE(banner->ActiveSelf());
}

TEST_F(LocationDamageTest, ADeadEnemysPartsIgnoreShots) {
  eng::SceneObject* soldier = Soldier(Vec3(0, 0, 8), 180);
  Frames(1);
  Shoot(Part(soldier, "Torso"), 150, Vec3(0, 1.6f, 0));
  // Guards the premise: unless the first shot really killed the soldier, the checks below would
  // prove nothing about dead enemies.
  ASSERT_FALSE(soldier->GetComponent<eng::EnemyBrain>()->Enabled());
  // Drops what the killing shot logged, so an empty log at the end speaks for the second shot
  // alone.
  eng::Log::ClearCapture();
  Shoot(Part(soldier, "Head"), 150, Vec3(0, 1.6f, 0));
  EXPECT_FALSE(EffectsPlayed(Part(soldier, "Head")));
  EXPECT_EQ(Damage(soldier)->hitPoints, 0);
  EXPECT_TRUE(eng::Log::Captured().empty());
}

// A head hit that arrives after another hit killed the enemy in the same frame changes nothing, so it
// plays no head-shot effects either.
TEST_F(LocationDamageTest, AHeadHitOnAnEnemyKilledJustBeforePlaysNoEffects) {
  eng::SceneObject* soldier = Soldier(Vec3(0, 0, 8), 180);
  Frames(1);
  // About 8 units from the soldier and so well inside the 15 unit range; distance cannot be the
  // reason the effects stay away.
  const Vec3 from(0, 1.6f, 0);
  Part(soldier, "Torso")->ApplyDamage(150, Vec3(0, 0, 1), from, nullptr, true, false);
  Part(soldier, "Head")->ApplyDamage(150, Vec3(0, 0, 1), from, nullptr, true, false);
  EXPECT_FALSE(EffectsPlayed(Part(soldier, "Head")));
}

// A chance of 0 or 1 leaves no room for luck, so the expected result holds for every seed tried.
struct SlowMotionCase {
  float chance;
  bool slows;
};

class HeadShotSlowMotionTest : public LocationDamageTest, public ::testing::WithParamInterface<SlowMotionCase> {};

TEST_P(HeadShotSlowMotionTest, StartsThePlayersBulletTimeByItsChance) {
  const SlowMotionCase& c = GetParam();
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    eng::Random::Seed(static_cast<uint64_t>(seed));
    eng::SceneObject* soldier = Soldier(Vec3(0, 0, 8), 180, [&](nlohmann::json& tree) {
      // Edits the soldier's template data before it is instantiated. Index 2 must stay the
      // component that holds sloMoKillChance, so reordering the Head's components means changing
      // this number too.
      for (auto& part : tree["children"])
        if (part["name"] == "Head") part["components"][2]["sloMoKillChance"] = c.chance;
    });
    Frames(1);
    Shoot(Part(soldier, "Head"), 40, Vec3(0, 1.6f, 0));
    // Slow motion is drawn for head-shot kills, so the kill is confirmed first; 40 tripled is 120,
    // enough from 8 units away.
    ASSERT_TRUE(Part(soldier, "Head")->headShotState);
    EXPECT_EQ(player->InBulletTime(), c.slows);
    EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), c.slows ? player->bulletTimeScale : 1);
    // Waiting just past the end also resets the time scale before the next seed's turn.
    RunFor(0.95);  // the slow motion lasts sloMoTime (0.9) seconds of real time
    EXPECT_FALSE(player->InBulletTime());
    EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HeadShotSlowMotionTest,
                         ::testing::Values(SlowMotionCase{0, false}, SlowMotionCase{1, true}),
                         [](const auto& info) { return info.param.slows ? "ChanceOne" : "ChanceZero"; });

// Covers two broken set-ups: the loose arm has no AI component at all, while the orphan hand
// refers to a brain whose object has no damage component. Both must log the same line, hence the
// count of 2.
TEST_F(LocationDamageTest, APartWithoutItsEnemyReportsItAndIgnoresTheHit) {
  eng::SceneObject* loose = engine->CreateObject("Loose Arm");
  auto* part = loose->AddComponent<LocationDamage>();
  eng::SceneObject* brainOnly = engine->CreateObject("Brain Without Damage");
  auto* brain = brainOnly->AddComponent<eng::EnemyBrain>();
  auto* orphan = engine->CreateObject("Orphan Hand")->AddComponent<LocationDamage>();
  orphan->AIComponent = brain;
  Frames(1);
  Shoot(part, 50, Vec3(0, 1.6f, 0));
  Shoot(orphan, 50, Vec3(0, 1.6f, 0));
  EXPECT_EQ(LogLines(kNoEnemyLine), 2);
}

// The first soldier, self, is the one whose legs receive the collision callback; other is the one
// being touched.
struct TouchCase {
  const char* name;
  bool selfDead;
  bool otherDead;
  bool ignored;
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class BodyPartTouchTest : public LocationDamageTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(BodyPartTouchTest, ALivingEnemyStopsCollidingWithADeadEnemysParts) {
  const TouchCase& c = GetParam();
  eng::SceneObject* self = Soldier(Vec3(0, 0, 8), 180);
  eng::SceneObject* other = Soldier(Vec3(1, 0, 8), 180);
  Frames(1);
  // A torso hit of 150 is enough to kill a soldier with 100 hit points in one shot.
  if (c.selfDead) Shoot(Part(self, "Torso"), 150, Vec3(0, 1.6f, 0));
  if (c.otherDead) Shoot(Part(other, "Torso"), 150, Vec3(0, 1.6f, 0));
  LocationDamage* legs = Part(self, "Legs");
  auto* ownCollider = legs->Object().GetComponent<eng::Collider>();
  auto* otherCollider = Part(other, "Torso")->Object().GetComponent<eng::Collider>();
  // The contact is made by hand and passed straight to the callback, so the outcome does not
  // depend on the physics step finding the two soldiers touching. The other soldier's collider is
  // the one field the test fills in.
  eng::Collision touch;
  touch.collider = otherCollider;
  legs->OnCollisionBegin(touch);
  EXPECT_EQ(eng::PhysicsSystem::Of(*engine).IsIgnoringCollision(*ownCollider, *otherCollider), c.ignored);
}

// One row per combination of living and dead. The rule is one-sided: a dead enemy's part that
// touches a living one leaves the pair colliding.
INSTANTIATE_TEST_SUITE_P(Table, BodyPartTouchTest,
                         ::testing::Values(TouchCase{"AliveTouchesDead", false, true, true},
                                           TouchCase{"BothAlive", false, false, false},
                                           TouchCase{"DeadTouchesAlive", true, false, false},
                                           TouchCase{"BothDead", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
