/*
 * Throws and releases grenades on a flat floor and checks their count, fuse, blast damage, trigger
 * contact and effect. Grenades come from one template held by the thrower: the control spends the
 * player's supply, while Release places a copy at a given point with its own fuse and leaves the
 * supply alone. Since a grenade removes itself when it goes off, the tests look for what it leaves
 * behind: sounds, probe entries, hits and the effect's copy.
 */
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/EnemyBrain.h"
#include "platform/shooter/EnemyDamage.h"
#include "platform/shooter/Grenade.h"
#include "platform/shooter/GrenadeThrower.h"
#include "tests/shooter/PlayerRigTest.h"

// Writes down the tag of everything that enters its trigger.
class MetalProbe : public eng::Component {
 public:
  std::vector<std::string> entered;
  void OnTriggerEnter(eng::Collider& other) override { entered.push_back(other.Object().Tag()); }
};

// An enemy's damage that counts the hits it takes and what they cost.
class BlastEnemyDamage : public eng::EnemyDamage {
 public:
  // Counts calls of either hook. An enemy here has two colliders in reach of a blast, so a count
  // of 1 shows that the blast did not charge it once per collider.
  int hits = 0;

 protected:
  void OnHitTaken() override { ++hits; }
  void OnKilled() override { ++hits; }
};

REGISTER_COMPONENT(MetalProbe, 0) {}
REGISTER_COMPONENT(BlastEnemyDamage, 0) { t.Base<eng::EnemyDamage>(); }

namespace {

using eng::Vec3;

class GrenadeTest : public PlayerRigTest {
 protected:
  void SetUp() override {
    PlayerRigTest::SetUp();
    // The floor is 1 m thick and centred at y = -0.5, so its top is at y = 0.
    SpawnAt(R"({"name": "Floor", "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]})", Vec3(0, -0.5f, 0));
    thrower = player->AddComponent<eng::GrenadeThrower>();
    thrower->grenade = MakeTemplate(R"({"name": "Grenade", "tag": "Metal", "components": [
        {"type": "SphereCollider", "radius": 0.07}, {"type": "Rigidbody", "mass": 0.4},
        {"type": "Grenade", "fuseSeconds": 2, "blastRadius": 10, "blastDamage": 200, "explosionSound": "audio:explosion"}]})");
    thrower->grenadeCount = 2;
    Frames(1);
  }
  // An enemy standing at `feet` with a head and a torso on the characters' layer.
  BlastEnemyDamage* Enemy(const std::string& name, Vec3 feet) {
    // With 1000 hit points an enemy outlives a blast of 200, and the loss can be read from what is
    // left.
    eng::SceneObject* o = Spawn(R"({"name": ")" + name + R"(", "components": [
        {"type": "EnemyBrain", "viewDistance": 0}, {"type": "BlastEnemyDamage", "hitPoints": 1000}],
      "children": [
        {"name": "Head", "tag": "Flesh", "layer": 13, "position": [0, 1.7, 0], "components": [{"type": "SphereCollider", "radius": 0.15}]},
        {"name": "Torso", "tag": "Flesh", "layer": 13, "position": [0, 1.1, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.7, 0.3]}]}]})");
    o->transform().SetPosition(feet);
    return o->GetComponent<BlastEnemyDamage>();
  }
  int Sounds(const std::string& clip) const {
    int n = 0;
    for (const auto& played : engine->GetSystem<eng::AudioSystem>()->Journal()) n += played.clip.name == clip;
    return n;
  }

  eng::GrenadeThrower* thrower = nullptr;
};

TEST_F(GrenadeTest, TheGrenadeControlThrowsOneAtEachPressWhileAnyAreLeft) {
  // Each press is held for three frames yet may throw only once, and the frame after letting go
  // makes the next one a new press. The third press finds none left.
  for (int press = 0; press < 3; ++press) {
    input->grenadeHold = true;
    Frames(3);
    input->grenadeHold = false;
    Frames(1);
  }
  EXPECT_EQ(thrower->grenadeCount, 0);
  const auto grenades = engine->FindComponents<eng::Grenade>();
  ASSERT_EQ(grenades.size(), 2u);
  RunFor(0.5);
  // This has to be read before the fuse of 2 seconds ends, as the grenades are removed then and
  // the pointers go stale.
  const Vec3 p = grenades[0]->transform().Position();
  EXPECT_GT(p.z, 3) << "thrown along the view";
  // Together with the 0.5 seconds above this makes 2.2, beyond the fuse of 2.
  RunFor(1.7);
  EXPECT_TRUE(engine->FindComponents<eng::Grenade>().empty()) << "both went off after their fuse and are gone";
  EXPECT_EQ(Sounds("explosion"), 2);
}

TEST_F(GrenadeTest, AMetalGrenadeEntersTheTriggerWhereItGoesOffEvenWithoutAFuse) {
  eng::SceneObject* zone = SpawnAt(R"({"name": "Zone", "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"type": "MetalProbe"}]})", Vec3(5, 2.5f, 5));
  // The last argument is the fuse: 0 takes the place of the template's 2 seconds. The reference
  // turns false once the object is removed, which a plain pointer could not show.
  const eng::ObjectRef grenade(thrower->Release(Vec3(5, 2.5f, 5), Vec3(0), 0));
  ASSERT_TRUE(grenade);
  Frames(4);
  EXPECT_EQ(zone->GetComponent<MetalProbe>()->entered, std::vector<std::string>{"Metal"});
  EXPECT_FALSE(grenade) << "gone off and removed";
  EXPECT_EQ(thrower->grenadeCount, 2) << "a released grenade is not one of the player's";
}

TEST_F(GrenadeTest, TheBlastHurtsEachEnemyInRangeOnceWithTheDamageFallingOff) {
  BlastEnemyDamage* near = Enemy("Near", Vec3(10, 0, 12));
  BlastEnemyDamage* far = Enemy("Far", Vec3(10, 0, 18));
  // This enemy is 15 m from the blast, outside its radius of 10.
  BlastEnemyDamage* outside = Enemy("Outside", Vec3(10, 0, 25));
  Settle();
  // The near enemy's torso is 2 m from the blast, the far one's 8 m: 80% and 20% of 200.
  thrower->Release(Vec3(10, 1.1f, 10), Vec3(0), 0);
  RunFor(0.1);
  EXPECT_EQ(near->hits, 1);
  // The damage is 200 * (1 - 2 / 10) = 160, measured to the torso's centre. The head's centre is
  // about 2.09 m away and would cost about 158, outside the tolerance.
  EXPECT_NEAR(near->hitPoints, 1000 - 160, 1);
  EXPECT_EQ(far->hits, 1);
  EXPECT_NEAR(far->hitPoints, 1000 - 40, 1);
  EXPECT_EQ(outside->hits, 0);
  EXPECT_FLOAT_EQ(outside->hitPoints, 1000);
  EXPECT_TRUE(engine->FindComponents<eng::Grenade>().empty());
}

TEST_F(GrenadeTest, ABlastOnlyAddsTheEffectItIsGivenAndItGoesAway) {
  auto templ = MakeTemplate(R"({"name": "Blast"})");
  eng::SceneObject* copy = thrower->Release(Vec3(0, 1, 6), Vec3(0), 0);
  ASSERT_NE(copy, nullptr);
  // The effect is set on the released copy, not on the template. Even with a fuse of 0 the grenade
  // does not go off inside Release, so there is time to set it before the next frame.
  copy->GetComponent<eng::Grenade>()->explosionEffect = templ;
  RunFor(0.1);
  ASSERT_NE(engine->Find("Blast(Clone)"), nullptr);
  // By now 1.7 seconds have passed since the release, and the effect's copy must have been
  // removed.
  RunFor(1.6);
  EXPECT_EQ(engine->Find("Blast(Clone)"), nullptr) << "removed after its lifetime";
}

}  // namespace
