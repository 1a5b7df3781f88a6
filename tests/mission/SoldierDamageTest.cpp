/*
 * Checks how a hit on an enemy becomes a mission kill, and that the game's own templates are wired
 * for it. A shot enters at the LocationDamage of a body part and reaches the soldier's
 * SoldierDamage, which lowers the hit points and the health bar; a death then shows in the
 * controller's count, the log and the map marker. Further tests cover a soldier without a
 * controller, a sniper falling from a watch tower into the zone below, and an enemy set up by a
 * level's own settings.
 */
#include "platform/engine/Reflect.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/FallingBody.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/ui/Image.h"
#include "tests/mission/SoldierTest.h"

// Writes down the tag of every collider that enters its trigger.
class TowerZoneProbe : public eng::Component {
 public:
  // Kept in order of entry; a collider that enters twice is listed twice.
  std::vector<std::string> entered;
  void OnTriggerEnter(eng::Collider& other) override { entered.push_back(other.Object().Tag()); }
};

// Registration lets the zone's JSON name the probe as a component type. It has no settings to
// read, so the body is empty.
REGISTER_COMPONENT(TowerZoneProbe, 0) {}

namespace {

using eng::Vec3;

// The point most shots come from. Soldiers stand ahead of it along +z and are turned by 180
// degrees, so they face it.
const Vec3 kCamera(0, 1.6f, 0);

class SoldierDamageTest : public SoldierTest {
 protected:
  static eng::Image* HealthBar(eng::SceneObject* soldier) { return Damage(soldier)->enemyHealthBar.Get(); }
};

TEST_F(SoldierDamageTest, HealthBarShowsHitPointsOutOfThreeHundredUntilTheKill) {
  eng::SceneObject* soldier = Soldier(Vec3(0, 0, 20), 180, [](nlohmann::json& tree) {
    // This relies on the order of the component list in the template file: entry 1 must be the one
    // that holds the hit points.
    tree["components"][1]["hitPoints"] = 150;
  });
  Frames(1);
  ASSERT_NE(HealthBar(soldier), nullptr);
  EXPECT_EQ(Damage(soldier)->gameManager.Get(), gm);
  EXPECT_EQ(Damage(soldier)->onMap.Get(), soldier->GetComponent<eng::MapMarker>());

  // 150 less 50 leaves 100. The bar divides by a fixed 300 and not by the starting value, so it
  // shows a third, not two thirds.
  Shoot(Part(soldier, "Torso"), 50, kCamera);
  EXPECT_FLOAT_EQ(HealthBar(soldier)->FillAmount(), 100.0f / 300);
  EXPECT_TRUE(HealthBar(soldier)->Object().ActiveInHierarchy());
  EXPECT_EQ(gm->currentlyKilledEnemies, 0);
  // A hit that does not kill must write no count line, neither with the old number nor with the
  // next.
  EXPECT_EQ(LogLines("Kill Count: 0") + LogLines("Kill Count: 1"), 0);

  // 120 is more than the 100 left, so this shot kills.
  Shoot(Part(soldier, "Torso"), 120, kCamera);
  EXPECT_FALSE(HealthBar(soldier)->Object().ActiveSelf());
  EXPECT_EQ(gm->currentlyKilledEnemies, 1);
  EXPECT_EQ(LogLines("Kill Count: 1"), 1);
  // The marker has both a visible state and an isActive flag, and a death must clear the two of
  // them.
  const auto* marker = soldier->GetComponent<eng::MapMarker>();
  EXPECT_FALSE(marker->Visible());
  EXPECT_FALSE(marker->isActive);
}

TEST_F(SoldierDamageTest, EachSoldierCountsOnceEvenWhenShotTwiceInTheKillingFrame) {
  eng::SceneObject* first = Soldier(Vec3(-2, 0, 20), 180);
  eng::SceneObject* second = Soldier(Vec3(2, 0, 20), 180);
  Frames(1);
  Shoot(Part(first, "Torso"), 200, kCamera);
  Shoot(Part(first, "Head"), 200, kCamera);
  // This call goes past the body parts straight to SoldierDamage, so a guard against double kills
  // in the parts alone would not be enough.
  Damage(first)->ApplyDamage(200, Vec3(0, 0, 1), kCamera, nullptr, true, false, nullptr, 2.75f);
  EXPECT_EQ(gm->currentlyKilledEnemies, 1);
  Frames(1);
  Shoot(Part(second, "Legs"), 200, kCamera);
  EXPECT_EQ(gm->currentlyKilledEnemies, 2);
  EXPECT_EQ(LogLines("Kill Count: 1"), 1);
  EXPECT_EQ(LogLines("Kill Count: 2"), 1);
}

// The mission controller hears of the kill before the report is written: here the kill ends the level.
TEST_F(SoldierDamageTest, TheKillReachesTheKillRulesBeforeTheCountIsLogged) {
  gm->enemiesToKill = 1;
  eng::SceneObject* soldier = Soldier(Vec3(0, 0, 20), 180);
  Frames(1);
  // Drops the lines written during the set-up, so that the comparison sees those of the kill
  // alone.
  eng::Log::ClearCapture();
  Shoot(Part(soldier, "Torso"), 200, kCamera);
  std::vector<std::string> lines;
  for (const auto& line : eng::Log::Captured())
    if (line.text == "LevelComplete" || line.text == "Kill Count: 1") lines.push_back(line.text);
  // Other log lines in between do not matter, but each of these two must appear exactly once and
  // in this order.
  EXPECT_THAT(lines, ::testing::ElementsAre("LevelComplete", "Kill Count: 1"));
}

TEST_F(SoldierDamageTest, TemplatesLoadWithoutComplaint) {
  eng::Log::ClearCapture();
  for (const char* name : {"Enemy Soldier", "Enemy Sniper"}) {
    SCOPED_TRACE(name);
    eng::SceneObject* soldier = Soldier(Vec3(0, 0, 20), 180, {}, name);
    ASSERT_NE(soldier, nullptr);
    for (const char* part : {"Head", "Torso", "Legs", "Left Arm", "Right Arm"}) {
      eng::SceneObject& o = soldier->transform().Find(part)->Object();
      EXPECT_EQ(o.Tag(), "Flesh") << part;
      EXPECT_EQ(o.Layer(), 13) << part;
      EXPECT_NE(o.GetComponent<eng::Collider>(), nullptr) << part;
      ASSERT_NE(Part(soldier, part), nullptr) << part;
      // The first soldier is still in the engine when the second is made, so this also catches a
      // part that refers to another copy's brain.
      EXPECT_EQ(Part(soldier, part)->AIComponent.Get(), soldier->GetComponent<eng::EnemyBrain>()) << part;
    }
    EXPECT_FALSE(Part(soldier, "Head")->headShot.Empty());
    EXPECT_GT(Part(soldier, "Head")->damageMultiplier, Part(soldier, "Torso")->damageMultiplier);
  }
  // Frames run after both copies exist, so that complaints raised while they start up are in the
  // log too. Any line above or below Info fails the test and is printed.
  Frames(2);
  for (const auto& line : eng::Log::Captured()) EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
}

// Built on MissionTest so that no level is started and no controller exists; only the static
// template loader is borrowed from SoldierTest.
TEST_F(MissionTest, AKillWithoutAMissionControllerIsReportedAndNotCounted) {
  nlohmann::json tree = SoldierTest::ContentTemplate("Enemy Soldier");
  eng::TemplateRef ref;
  ref.asset = std::make_shared<const eng::Template>("Enemy Soldier", "templates/Enemy Soldier.json", tree);
  eng::SceneObject* soldier = engine->Instantiate(ref);
  Frames(1);
  auto* damage = soldier->GetComponent<SoldierDamage>();
  damage->ApplyDamage(500, Vec3(0, 0, 1), kCamera, nullptr, true, false, nullptr, 2.75f);
  // The death itself must run its course without a controller: the soldier is dead and his bar is
  // off, and just the count is left out.
  EXPECT_TRUE(damage->IsDead());
  EXPECT_FALSE(damage->enemyHealthBar->Object().ActiveSelf());
  EXPECT_EQ(eng::Log::Count("SoldierDamage on \"Enemy Soldier(Clone)\": no GameManager on the scene object "
                            "\"GameManager\"; the kill is not counted"),
            1);
}

struct TowerCase {
  const char* name;
  float fromRail;  // where the sniper stands on the platform, along z; the rail on the player's side is at -2
};

// GoogleTest finds this through the argument's type and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const TowerCase& c, std::ostream* os) { *os << c.name; }

class SniperTowerTest : public SoldierTest, public ::testing::WithParamInterface<TowerCase> {};

// The watch tower of the levels, with the zone under its platform where the level scenes put their
// "SniperDiedConfirmed" trigger; the player shoots from 60 units in front of the tower.
TEST_P(SniperTowerTest, AShotSniperFallsOffTheTowerIntoTheZoneBelow) {
  const Vec3 base(100, 0, 100);
  nlohmann::json towerTree = ContentTemplate("Watch Tower");
  eng::TemplateRef tower;
  tower.asset = std::make_shared<const eng::Template>("Watch Tower", "templates/Watch Tower.json", towerTree);
  engine->Instantiate(tower, base, eng::Quat(1, 0, 0, 0));
  // The box is 1 unit thick and centred half a unit down, so its top face is level with the
  // tower's foot.
  Spawn(R"({"name": "Ground", "components": [{"type": "BoxCollider", "size": [80, 1, 80]}]})", base + Vec3(0, -0.5f, 0));
  // Centred at 2 and 4 units high, the zone spans heights 0 to 4. The sniper starts with his feet
  // at 8.4, so he has to fall to enter it.
  eng::SceneObject* zone = Spawn(R"({"name": "SniperDiedConfirmed", "layer": "Triggers", "components": [
      {"type": "BoxCollider", "size": [10, 4, 10], "isTrigger": true}, {"type": "TowerZoneProbe"}]})",
                                 base + Vec3(0, 2, 0));
  auto* probe = zone->GetComponent<TowerZoneProbe>();

  // With -1.5 he stands half a unit from the rail at -2; with 0 he has two units to it.
  eng::SceneObject* sniper = Soldier(base + Vec3(0, 8.4f, GetParam().fromRail), 180, {}, "Enemy Sniper");
  Frames(2);
  const Vec3 shooter = base + Vec3(0, 1.6f, -60);
  LocationDamage* torso = Part(sniper, "Torso");
  // The direction is the unit vector from the shooter to the torso, so the hit pushes away from
  // the player and, as the platform is higher, slightly upwards.
  torso->ApplyDamage(150, glm::normalize(torso->transform().Position() - shooter), shooter, nullptr, true, false);
  ASSERT_TRUE(Damage(sniper)->IsDead());
  RunFor(4);

  // Several body parts may pass through the zone, each adding its tag, so one match is enough.
  EXPECT_THAT(probe->entered, ::testing::Contains("Flesh"));
  const auto* fall = sniper->GetComponent<eng::FallingBody>();
  EXPECT_TRUE(fall->HasLanded());
  // This is the height of the sniper's root object, which has to come down together with the body.
  EXPECT_LT(sniper->transform().Position().y, 1);
  EXPECT_EQ(gm->currentlyKilledEnemies, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SniperTowerTest,
                         ::testing::Values(TowerCase{"AtTheRail", -1.5f}, TowerCase{"InTheMiddle", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An enemy placed in a level the way the level scenes place them: a copy of the game's template with
// the level's own settings, in an engine on the game's content.
TEST(SoldierPlacementTest, ALevelSetsHitPointsDeathCallsAndThePlayersWeaponRack) {
  eng::Log::SetConsole(false);
  eng::Log::ClearCapture();
  eng::Engine engine;
  // "Decoy Rack" stands before the real rack, so taking the first WeaponRack found would give the
  // wrong one; the name in "@FPS Weapons:WeaponRack" must decide. "Death Mark" starts inactive, so
  // that the death call has something to change.
  const auto level = std::make_shared<const eng::Template>("Level", "scenes/Level.json", nlohmann::json::parse(R"({
    "name": "Level", "children": [
      {"name": "FPS Player", "components": [{"type": "PlayerBody", "hitPainSeconds": 0}],
       "children": [{"name": "Decoy Rack", "components": [{"type": "WeaponRack"}]},
                    {"name": "FPS Weapons", "position": [0, 1.6, 0], "components": [{"type": "WeaponRack"}]}]},
      {"name": "Death Mark", "active": false},
      {"template": "$Enemy Soldier", "name": "Guard", "position": [0, 0, 12], "rotation": [0, 180, 0],
       "set": {"EnemyDamage.hitPoints": 150, "Health Bar:Image.fillAmount": 0.5,
               "EnemyBrain.playerWeapons": "@FPS Weapons:WeaponRack",
               "SoldierDamage.onDeath": [{"target": "@Death Mark", "call": "SetActive", "arg": true}]}}]})"));
  eng::SceneObject* root = engine.Instantiate(eng::TemplateRef{level, {}});
  ASSERT_NE(root, nullptr);
  eng::SceneObject& guard = root->transform().Find("Guard")->Object();
  auto* damage = guard.GetComponent<SoldierDamage>();
  auto* brain = guard.GetComponent<eng::EnemyBrain>();
  engine.Frame(1.0 / 60);

  // The level sets this under the name EnemyDamage, and the value has to arrive in the
  // SoldierDamage component.
  EXPECT_FLOAT_EQ(damage->hitPoints, 150);
  EXPECT_EQ(brain->playerWeapons->Object().Name(), "FPS Weapons");
  // No setting names the player, so the brain has to find the body without one.
  EXPECT_EQ(brain->Player(), root->transform().Find("FPS Player")->Object().GetComponent<eng::PlayerBody>());
  LocationDamage* torso = guard.transform().Find("Torso")->Object().GetComponent<LocationDamage>();
  // 200 against 150 hit points kills, which must fire the onDeath call and switch the brain off.
  torso->ApplyDamage(200, Vec3(0, 0, 1), kCamera, nullptr, true, false);
  EXPECT_TRUE(root->transform().Find("Death Mark")->Object().ActiveSelf());
  EXPECT_FALSE(brain->Enabled());
}

}  // namespace
