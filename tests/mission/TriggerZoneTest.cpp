/*
 * Moves tagged visitors in and out of the mission's trigger zones and reads the effect on the
 * zone, the controller and the interface. Explosives wear down the gun of level 9, the player's
 * presence unlocks the bomb button in level 8, and a body in the zone of level 3 confirms the
 * sniper's death. Placed objects need LetObjectsSetUp before they behave fully; one test delays it
 * on purpose. The last test hands collisions to UITriggers directly.
 */
#include "mission/TriggerScript.h"
#include "mission/UITriggers.h"
#include "platform/audio/AudioSource.h"
#include "platform/minimap/MapMarker.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Button.h"
#include "tests/mission/MissionObjectTest.h"

namespace {

using eng::Vec3;

class TriggerZoneTest : public MissionObjectTest {
 protected:
  eng::Button& BombButton() const { return On<eng::Button>("Canvas/Controls/Place Bomb"); }
  static eng::MapMarker& Marker(eng::SceneObject* zone) { return *zone->GetComponent<eng::MapMarker>(); }
  static TriggerScript& Zone(eng::SceneObject* zone) { return *zone->GetComponent<TriggerScript>(); }
};

TEST_F(TriggerZoneTest, TheGunGoesDownOnTheSecondExplosiveAndOnlyOnce) {
  // Six kills are needed, so the one that the gun counts for must not complete the level.
  StartLevel(9, [](GameManager& g) { g.enemiesToKill = 6; });
  eng::SceneObject* gun = Place("AA Gun", Vec3(30, 0, 0));
  eng::SceneObject* grenade = Visitor("Grenade", "Metal");
  LetObjectsSetUp();
  ASSERT_EQ(Zone(gun).healthOfRadar, 100);

  WalkTo(grenade, Vec3(30, 1, 0));
  // The grenade has to leave the volume before it can enter again; far below the scene it touches
  // nothing.
  WalkTo(grenade, Vec3(0, -500, 0));
  // Each explosive takes 50, so the health goes from 100 to 50 and then to 0.
  EXPECT_EQ(Zone(gun).healthOfRadar, 50);
  EXPECT_TRUE(Zone(gun).stopUpdateBool);
  EXPECT_EQ(gm->currentlyKilledEnemies, 0);

  WalkTo(grenade, Vec3(30, 1, 0));
  EXPECT_EQ(Zone(gun).healthOfRadar, 0);
  // The health is already 0 on contact; the kill, the wreck and the marker are looked at after one
  // more frame.
  Frames(1);
  EXPECT_FALSE(Zone(gun).stopUpdateBool);
  EXPECT_EQ(gm->currentlyKilledEnemies, 1);
  EXPECT_TRUE(Shown("AA Gun(Clone)/Explosion"));
  EXPECT_TRUE(Shown("AA Gun(Clone)/Wreck"));
  EXPECT_TRUE(Shown("AA Gun(Clone)/Blast Sound"));
  EXPECT_FALSE(Marker(gun).isActive);
  EXPECT_FALSE(gun->GetComponent<eng::BoxCollider>()->Enabled());

  // The wreck's volume is gone: a third explosive passes unnoticed, and nothing counts twice.
  WalkTo(grenade, Vec3(0, -500, 0));
  WalkTo(grenade, Vec3(30, 1, 0));
  RunFor(1);
  EXPECT_EQ(Zone(gun).healthOfRadar, 0);
  EXPECT_EQ(gm->currentlyKilledEnemies, 1);
  EXPECT_EQ(LogLines("LevelComplete"), 0);
}

TEST_F(TriggerZoneTest, TheBombButtonFollowsThePlayerInAndOutAndTheMarkersGoAfterTheFirstBlast) {
  StartLevel(8);
  eng::SceneObject* zoneA = Place("Bomb Zone", Vec3(20, 0, 0));
  eng::SceneObject* zoneB = Place("Bomb Zone", Vec3(-20, 0, 0));
  eng::SceneObject* player = Visitor("Player Body", "Player");
  LetObjectsSetUp();
  EXPECT_FALSE(BombButton().interactable);

  WalkTo(player, Vec3(20, 1, 0));
  EXPECT_TRUE(BombButton().interactable);
  // The origin lies between the zones at x = 20 and x = -20, outside both.
  WalkTo(player, Vec3(0, 1, 0));
  EXPECT_FALSE(BombButton().interactable);
  WalkTo(player, Vec3(-20, 1, 0));
  EXPECT_TRUE(BombButton().interactable);
  EXPECT_TRUE(Marker(zoneA).isActive);
  EXPECT_TRUE(Marker(zoneB).isActive);

  // One blast is enough to clear the markers of both zones, though neither was removed by the
  // visits before it.
  gm->DestroyBase();
  Frames(1);
  EXPECT_FALSE(Zone(zoneA).destroycamps);
  EXPECT_FALSE(Marker(zoneA).isActive);
  EXPECT_FALSE(Marker(zoneB).isActive);
}

TEST_F(TriggerZoneTest, APlayerInAZoneOfAnotherLevelChangesNothing) {
  for (int level : {2, 5, 9}) {
    SCOPED_TRACE(level);
    StartLevel(level);
    eng::SceneObject* zone = Place("Bomb Zone", Vec3(20, 0, 0));
    eng::SceneObject* player = Visitor("Player Body", "Player");
    LetObjectsSetUp();
    // Locked by hand, so that an unlocking by the zone would show.
    BombButton().interactable = false;

    WalkTo(player, Vec3(20, 1, 0));
    WalkTo(player, Vec3(0, 1, 0));
    EXPECT_FALSE(BombButton().interactable);
    EXPECT_TRUE(Marker(zone).isActive);
    EXPECT_EQ(gm->currentlyKilledEnemies, 0);
    // A zone gets the gun's 100 in level 9 alone, and a player passing through must not reduce it.
    EXPECT_EQ(Zone(zone).healthOfRadar, level == 9 ? 100 : 0);
  }
}

// The level 3 sniper zone is the fixture's "SniperDiedConfirmed", given a volume here.
class SniperZoneTest : public TriggerZoneTest {
 protected:
  // Leaves LetObjectsSetUp to the caller, because one test needs a contact before it.
  void StartLevel3() {
    StartLevel(3, [this](GameManager& g) {
      g.enemiesToKill = 3;
      auto* volume = Object("SniperDiedConfirmed")->AddComponent<eng::BoxCollider>();
      volume->isTrigger = true;
      volume->size = Vec3(4);
    });
    // Two colliders tagged "Flesh" stand for one sniper, whose body parts reach the zone one after
    // the other.
    head = Visitor("Sniper Head", "Flesh");
    chest = Visitor("Sniper Chest", "Flesh");
  }
  TriggerScript& SniperZone() const { return On<TriggerScript>("SniperDiedConfirmed"); }

  eng::SceneObject* head = nullptr;
  eng::SceneObject* chest = nullptr;
};

TEST_F(SniperZoneTest, TheSnipersBodyStopsTheCountdownAndBriefsOnce) {
  StartLevel3();
  LetObjectsSetUp();
  WalkTo(head, Vec3(0, 1, 0));
  EXPECT_FALSE(SniperZone().diedSniperBool);
  EXPECT_FALSE(gm->sniperBool);
  EXPECT_TRUE(Shown("Canvas/Briefing"));
  EXPECT_EQ(Events().afterDeath, 1);

  // Exact equality is intended: a stopped countdown is not touched at all. The chest coming in
  // later must neither restart it nor raise the event again.
  const float frozen = gm->sniperTimer;
  WalkTo(chest, Vec3(0, 1, 0));
  RunFor(2);
  EXPECT_EQ(gm->sniperTimer, frozen);
  EXPECT_EQ(Events().afterDeath, 1);
  EXPECT_EQ(LogLines("LevelComplete"), 0);
}

TEST_F(SniperZoneTest, ABodyBeforeTheSetUpOnlyMarksTheZoneAndTheNextKillActsOnIt) {
  StartLevel3();
  WalkTo(head, Vec3(0, 1, 0));
  EXPECT_FALSE(SniperZone().diedSniperBool);
  // The controller has not acted on the body yet: its flag is still up and no event was sent.
  EXPECT_TRUE(gm->sniperBool);
  EXPECT_EQ(Events().afterDeath, 0);

  LetObjectsSetUp();
  Kill();
  EXPECT_FALSE(gm->sniperBool);
  EXPECT_EQ(Events().afterDeath, 1);
}

TEST_F(TriggerZoneTest, UITriggersPlaysItsSoundOnTheFirstContactWithTheCubeOnly) {
  StartLevel(1);
  eng::SceneObject* wall = engine->CreateObject("Practice Wall");
  auto* triggers = wall->AddComponent<UITriggers>();
  auto* sound = wall->AddComponent<eng::AudioSource>();
  // Starts disabled, so that its being enabled is the sign that the sound was set off.
  sound->SetEnabled(false);
  eng::SceneObject* stone = Visitor("Stone", "Untagged");
  eng::SceneObject* cube = Visitor("Cube", "Untagged");
  // Calls the handler with a collision that holds just the other collider, so no physics step is
  // involved.
  auto touch = [&](eng::SceneObject* other) {
    eng::Collision collision;
    collision.collider = other->GetComponent<eng::BoxCollider>();
    triggers->OnCollisionBegin(collision);
  };

  touch(stone);
  EXPECT_EQ(LogLines("bullet"), 1);
  EXPECT_EQ(LogLines("hitig"), 1);
  EXPECT_FALSE(sound->Enabled());

  touch(cube);
  EXPECT_EQ(LogLines("Hitting fail"), 1);
  EXPECT_TRUE(sound->Enabled());
  EXPECT_TRUE(triggers->hitBool);

  touch(cube);
  touch(stone);
  // Four contacts give four "bullet" lines, while "Hitting fail" stays at the one written when the
  // cube first touched and hitBool was set.
  EXPECT_EQ(LogLines("bullet"), 4);
  EXPECT_EQ(LogLines("hitig"), 2);
  EXPECT_EQ(LogLines("Hitting fail"), 1);
}

}  // namespace
