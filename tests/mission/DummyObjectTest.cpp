/*
 * Places mission objects from their templates and checks what a shot, an explosive or the player's
 * arrival does to each kind. An object ignores a hit until it has been set up, so the tests call
 * LetObjectsSetUp before they act on it. Training targets and the helicopter are shot and count as
 * kills; a building takes an explosive and counts only as a building; a waypoint or safe spot
 * reacts to the player and not to explosives. Effects on the mission are read from the
 * GameManager, effects on the object from its marker, solid box and child objects.
 */
#include "mission/DummyObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/AnimationPlayer.h"
#include "platform/minimap/MapMarker.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "tests/mission/MissionObjectTest.h"

namespace {

using eng::Vec3;

class DummyObjectTest : public MissionObjectTest {
 protected:
  // These two helpers dereference without a check, so the object passed in must carry the
  // component.
  static DummyObject& Dummy(eng::SceneObject* o) { return *o->GetComponent<DummyObject>(); }
  static eng::MapMarker& Marker(eng::SceneObject* o) { return *o->GetComponent<eng::MapMarker>(); }
  // The solid box that shots hit (the object may also carry its trigger volume).
  static eng::BoxCollider* SolidBox(eng::SceneObject* o) {
    for (const auto& c : o->Components())
      if (auto* box = dynamic_cast<eng::BoxCollider*>(c.get()); box && !box->isTrigger) return box;
    return nullptr;
  }
  // An explosive thrown into the object's volume.
  void Explode(eng::SceneObject* o) {
    // The trigger handler is called directly, so the grenade need not be moved into the volume and
    // no physics step is needed.
    Dummy(o).OnTriggerEnter(*Visitor("Grenade", "Metal")->GetComponent<eng::BoxCollider>());
  }
  void Reach(eng::SceneObject* o, eng::SceneObject* player) {
    Dummy(o).OnTriggerEnter(*player->GetComponent<eng::BoxCollider>());
  }
};

TEST_F(DummyObjectTest, EachTrainingTargetCountsOnceAndTheThirdCompletesLevel1) {
  StartLevel(1);
  eng::SceneObject* banner = engine->CreateObject("Head Shot");
  // The banner starts hidden so that finding it active later proves the hit switched it on.
  banner->SetActive(false);
  Ui().headShot = eng::ObjectRef(banner);
  eng::SceneObject* targets[] = {Place("Training Target", Vec3(-4, 0, 20)), Place("Training Target", Vec3(0, 0, 20)),
                                 Place("Training Target", Vec3(4, 0, 20))};
  const Vec3 eye(0, 1.6f, 0);
  // Aims 1.3 above the target's origin. The result is the object that was struck, or null when the
  // shot met nothing.
  auto shoot = [&](eng::SceneObject* t) { return Shoot(eye, t->transform().Position() + Vec3(0, 1.3f, 0)); };
  Frames(1);

  // Too early: the target is not set up yet, the shot means nothing and the target stays shootable.
  EXPECT_EQ(shoot(targets[0]), targets[0]);
  EXPECT_EQ(gm->currentlyKilledEnemies, 0);

  LetObjectsSetUp();
  // The shootable box is on the object that carries the DummyObject.
  ASSERT_EQ(shoot(targets[0]), targets[0]);
  EXPECT_EQ(gm->currentlyKilledEnemies, 1);
  // With the solid box off, a target that is down cannot be hit and counted a second time.
  EXPECT_FALSE(SolidBox(targets[0])->Enabled());
  EXPECT_TRUE(targets[0]->GetComponent<eng::AudioSource>()->Enabled());
  EXPECT_FALSE(Marker(targets[0]).isActive);
  EXPECT_FALSE(Marker(targets[0]).Enabled());
  EXPECT_TRUE(banner->ActiveSelf());

  EXPECT_EQ(shoot(targets[0]), nullptr);  // the shot passes through a target that is down
  ASSERT_EQ(shoot(targets[1]), targets[1]);
  EXPECT_EQ(gm->currentlyKilledEnemies, 2);
  EXPECT_EQ(LogLines("LevelComplete"), 0);
  ASSERT_EQ(shoot(targets[2]), targets[2]);
  EXPECT_EQ(gm->currentlyKilledEnemies, 3);
  EXPECT_EQ(LogLines("LevelComplete"), 1);
}

TEST_F(DummyObjectTest, ABuildingBlowsUpAfterItsFuseAndCollapsesLater) {
  StartLevel(7);
  eng::SceneObject* building = Place("Marked Building", Vec3(0, 0, 40));
  LetObjectsSetUp();
  Explode(building);
  // The fuse ends between 1.25 s and 1.35 s after the explosive enters.
  RunFor(1.25);
  EXPECT_FALSE(Shown("Marked Building(Clone)/Explosion"));
  EXPECT_EQ(gm->destroyedBuildings, 0);

  RunFor(0.1);
  EXPECT_TRUE(Shown("Marked Building(Clone)/Explosion"));
  EXPECT_TRUE(Shown("Marked Building(Clone)/Blast Sound"));
  EXPECT_EQ(gm->destroyedBuildings, 1);
  EXPECT_EQ(Label("Canvas/Buildings"), " 1 / 3");
  EXPECT_EQ(gm->currentlyKilledEnemies, 0);

  // The second explosive comes while the building is already burning towards its collapse. A new
  // fuse would end at most 1.35 s later, well within the time this test still runs, so the count
  // of 1 at the end shows that none was started.
  Explode(building);  // already triggered: nothing more
  RunFor(2.4);
  EXPECT_TRUE(Shown("Marked Building(Clone)/Building"));
  EXPECT_FALSE(Shown("Marked Building(Clone)/Rubble"));

  // The collapse comes about 2.5 s after the blast: 2.4 s later the building still stands, and 0.1
  // s after that it has given way to rubble.
  RunFor(0.1);
  EXPECT_FALSE(Shown("Marked Building(Clone)/Building"));
  EXPECT_FALSE(Object("Marked Building(Clone)/Building")->GetComponent<eng::MeshRenderer>()->Enabled());
  EXPECT_TRUE(Shown("Marked Building(Clone)/Fire"));
  EXPECT_TRUE(Shown("Marked Building(Clone)/Rubble"));
  EXPECT_FALSE(Marker(building).isActive);
  // The fallen building is no longer drawn, yet its solid box stays enabled.
  EXPECT_TRUE(SolidBox(Object("Marked Building(Clone)/Building"))->Enabled());

  RunFor(3);
  EXPECT_EQ(gm->destroyedBuildings, 1);
  EXPECT_EQ(gm->currentlyKilledEnemies, 0);
}

TEST_F(DummyObjectTest, ReachingTheWaypointHidesItsMarkerAndDisarmsIt) {
  StartLevel(5);
  eng::SceneObject* waypoint = Place("Waypoint", Vec3(0, 0, 30));
  eng::SceneObject* player = Visitor("Player Body", "Player");
  LetObjectsSetUp();
  Reach(waypoint, player);
  EXPECT_FALSE(Dummy(waypoint).level7Bool);
  EXPECT_FALSE(Marker(waypoint).isActive);
  Explode(waypoint);
  // Two seconds are longer than a building's fuse, so a delayed kill would have shown by now.
  RunFor(2);
  EXPECT_EQ(gm->currentlyKilledEnemies, 0);
}

// A place to reach has nothing to blow up: an explosive thrown there must not count as a kill.
TEST_F(DummyObjectTest, AnExplosiveAtAPlaceToReachCountsNothing) {
  for (auto [level, templ] : {std::pair{5, "Waypoint"}, std::pair{8, "Safe Spot"}}) {
    SCOPED_TRACE(templ);
    StartLevel(level);
    eng::SceneObject* place = Place(templ, Vec3(0, 0, 30));
    LetObjectsSetUp();
    Explode(place);
    RunFor(2);
    EXPECT_EQ(gm->currentlyKilledEnemies, 0);
    // The marker stays on because the place has still not been reached.
    EXPECT_TRUE(Marker(place).isActive);
  }
}

TEST_F(DummyObjectTest, TheSafeSpotLetsTheBombsBeDetonatedAndLeavingKeepsItSo) {
  StartLevel(8);
  eng::SceneObject* spot = Place("Safe Spot", Vec3(0, 0, 30));
  eng::SceneObject* player = Visitor("Player Body", "Player");
  eng::Button& detonate = On<eng::Button>("Canvas/Controls/Detonate");
  detonate.interactable = false;
  LetObjectsSetUp();
  // Here the player is really walked into the volume and out again, because leaving it is part of
  // what is tested.
  WalkTo(player, Vec3(0, 1, 30));
  EXPECT_TRUE(detonate.interactable);
  WalkTo(player, Vec3(0, 1, 0));
  EXPECT_TRUE(detonate.interactable);
  EXPECT_TRUE(Dummy(spot).Enabled());
}

TEST_F(DummyObjectTest, TheShotHelicopterExplodesAtOnceAndIsGoneASecondLater) {
  StartLevel(10);
  eng::SceneObject* heli = Place("Helicopter", Vec3(0, 30, 60));
  LetObjectsSetUp();
  ASSERT_EQ(Shoot(Vec3(0, 1.6f, 0), heli->transform().Position()), heli);
  EXPECT_TRUE(Shown("Helicopter(Clone)/Explosion"));
  EXPECT_TRUE(Shown("Helicopter(Clone)/Blast Sound"));
  EXPECT_EQ(gm->currentlyKilledEnemies, 1);
  EXPECT_FALSE(SolidBox(heli)->Enabled());
  // The solid box went off with the hit, so a second shot passes through although the helicopter
  // is still there for almost a second.
  EXPECT_EQ(Shoot(Vec3(0, 1.6f, 0), heli->transform().Position()), nullptr);

  RunFor(0.95);
  EXPECT_TRUE(heli->ActiveSelf());
  RunFor(0.1);
  EXPECT_FALSE(heli->ActiveSelf());
  EXPECT_FALSE(Marker(heli).isActive);
  EXPECT_EQ(gm->currentlyKilledEnemies, 1);
}

// The mission controller flies the helicopter by its "MoveVehicle" clip; once the shot-down machine is
// hidden its flight stops, so it never reaches the destination and the general does not escape.
TEST_F(DummyObjectTest, AShotDownHelicopterStopsShortOfItsDestination) {
  StartLevel(10);
  eng::SceneObject* heli = Place("Helicopter", Vec3(0, 30, 80));
  eng::AnimationClip flight;
  flight.name = "MoveVehicle";
  flight.length = 10;
  // 80 units in 10 s is 8 a second, so after 2 s of even flight z is about 64, which the limit of
  // 70 below allows with room to spare.
  flight.positionKeys = {{0, Vec3(0, 30, 80)}, {10, Vec3(0, 30, 0)}};
  heli->GetComponent<eng::AnimationPlayer>()->clips = {flight};
  gm->helicopter = eng::ObjectRef(heli);
  Object("Heli Destination")->transform().SetPosition(Vec3(0, 30, 0));
  LetObjectsSetUp();
  gm->stopBool = false;  // the helicopter takes off
  RunFor(2);
  ASSERT_LT(heli->transform().Position().z, 70);  // in flight
  ASSERT_EQ(Shoot(Vec3(0, 1.6f, 0), heli->transform().Position()), heli);
  // The machine is hidden about one second after the hit, so its position is taken just after
  // that.
  RunFor(1.1);
  const Vec3 wreck = heli->transform().Position();
  // Ten seconds are as long as the whole clip, so a flight that was still running would have
  // reached its end.
  RunFor(10);
  EXPECT_EQ(heli->transform().Position(), wreck);
  EXPECT_GT(wreck.z, 6);
  EXPECT_EQ(Events().escaped, 0);
}

}  // namespace
