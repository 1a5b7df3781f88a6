/*
 * Checks what the start of a level leaves in the mission controller and on the player: objective
 * text, references taken from the interface, look sensitivity, owned weapons, and the pieces that
 * just some levels need. Tests write the store before StartLevel and change the scene in its
 * callback, which takes effect before the controller starts, and then read the controller's
 * fields. The later tests put a weapon in hand and run a frame, because the ammunition label and
 * the zoom slider follow the game as it runs.
 */
#include <ostream>

#include "controls/InputControl.h"
#include "mission/TriggerScript.h"
#include "platform/engine/Application.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "state/Keys.h"
#include "tests/mission/LevelTest.h"

namespace {

struct ObjectiveCase {
  int level;
  const char* text;
};

// Makes a failing case print its level rather than the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ObjectiveCase& c) { return os << "level " << c.level; }

class ObjectiveTest : public LevelTest, public ::testing::WithParamInterface<ObjectiveCase> {};

TEST_P(ObjectiveTest, LevelStartWritesItsObjective) {
  const ObjectiveCase& c = GetParam();
  StartLevel(c.level);
  EXPECT_EQ(gm->Sceneindex, c.level);  // the interface controller had its level number first
  EXPECT_EQ(Label("Canvas/Task Text"), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, ObjectiveTest,
    ::testing::Values(
        ObjectiveCase{1, ""},  // level 1's texts come from the tutorial
        ObjectiveCase{2, "You have to kill 4 enemies while entering in the base."},
        ObjectiveCase{3, "Shoot down the snipers standing in the watch towers."},
        ObjectiveCase{4, "Kill All enemy soldiers."},
        ObjectiveCase{5, "Rescue the hostages before they die...!"},
        ObjectiveCase{6, "Shoot down 6 enemies including a sniper before he spots you..!"},
        ObjectiveCase{7, "Kill all the enemies and destroy the indicated building. \n (Use Hand Grenade to destroy the building...)"},
        ObjectiveCase{8, "Plant the bomb.\n Don't get detected by the enemy soldiers."},
        ObjectiveCase{9, "Destroy the anti-aircraft gun and kill 6 enemies!!"},
        ObjectiveCase{10, "The general is escaping, kill him."}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

class StartUpTest : public LevelTest {};

TEST_F(StartUpTest, CopiesFromTheInterfaceThePlayerAndTheStore) {
  // This value must turn up as the controller's `range`, checked below.
  store.SetInt(state::keys::NextLevelActive, 6);
  StartLevel(2, [](GameManager& g) {
    // Both are set to 4 before the controller starts. The kill count is left over and must be
    // reset to 0, while the target belongs to the level and must survive.
    g.currentlyKilledEnemies = 4;
    g.enemiesToKill = 4;
  });
  EXPECT_EQ(eng::Application::RequestedWidth(), 1024);
  EXPECT_EQ(eng::Application::RequestedHeight(), 576);
  EXPECT_TRUE(eng::Application::RequestedFullscreen());
  EXPECT_EQ(gm->uiController.Get(), &Ui());
  EXPECT_EQ(gm->FPSPlayerComponent.Get(), &On<eng::PlayerBody>("FPS Player"));
  EXPECT_EQ(gm->InputControlComponent.Get(), &On<InputControl>("FPS Player"));
  EXPECT_EQ(gm->taskToDo.Get(), Ui().taskToDoText.Get());
  EXPECT_EQ(gm->emptypopUp, Ui().emptyPopUp);
  EXPECT_EQ(gm->emptypopupText.Get(), Ui().emptyPopUpText.Get());
  EXPECT_EQ(gm->borderCutscene, Ui().cutSceneBorder);
  EXPECT_EQ(gm->playerDieTexture, (eng::AssetId{"sprite", "blood"}));
  EXPECT_EQ(gm->painColor, (eng::Color{0.8f, 0, 0, 0.6f}));
  EXPECT_TRUE(gm->painfadeObject);
  EXPECT_FLOAT_EQ(gm->playerHealth, 100);
  EXPECT_EQ(gm->range, 6);
  EXPECT_EQ(gm->currentlyKilledEnemies, 0);
  EXPECT_EQ(gm->enemiesToKill, 4);
  // In spite of its name this field refers to a weapon, not to a label.
  EXPECT_EQ(gm->weaponText.Get(), &On<eng::Weapon>("FPS Player/FPS Weapons/Pistol"));
  // Level 2 also takes the cut-scene pieces it hands back to the controls after the briefing.
  EXPECT_EQ(gm->cutScene, Ui().cutScene);
  EXPECT_EQ(gm->infoCutScene, Ui().cutSceneInfo);
  EXPECT_EQ(gm->controlsPanel, Ui().gameControlsPanel);
  // The static instance must be the controller of the level just started.
  EXPECT_EQ(GameManager::instance.Get(), gm);
}

TEST_F(StartUpTest, SensitivityComesFromTheInterfaceSlider) {
  StartLevel(4);
  const auto& input = On<InputControl>("FPS Player");
  // The one slider feeds both axes.
  EXPECT_FLOAT_EQ(input.sensitivityX, 0.4f);
  EXPECT_FLOAT_EQ(input.sensitivityY, 0.4f);
}

TEST_F(StartUpTest, CutScenePiecesAreTakenOnlyInLevels2And10) {
  // A level that does not use the pieces comes first and must leave the fields empty, which shows
  // that the start picks them by level number.
  StartLevel(4);
  EXPECT_FALSE(gm->cutScene);
  EXPECT_FALSE(gm->controlsPanel);
  StartLevel(10);
  EXPECT_EQ(gm->cutScene, Ui().cutScene);
}

TEST_F(StartUpTest, Level8TakesTheBombButtonsAndLocksTheBombButton) {
  StartLevel(8);
  ASSERT_EQ(gm->dropBomb.Get(), Ui().placeBomb.Get());
  // The button stays locked until the player steps into a bomb zone.
  EXPECT_FALSE(gm->dropBomb->interactable);
  EXPECT_EQ(gm->blastButton.Get(), Ui().detonateBombs.Get());
}

TEST_F(StartUpTest, Level9GunStartsWithAHundred) {
  StartLevel(9);
  EXPECT_EQ(gm->radarHealth, 100);
}

TEST_F(StartUpTest, SniperLevelsTakeTheZoneAndItsFlag) {
  // The flag is raised before the controller starts, so a true killedSniper afterwards must have
  // been copied from the zone.
  StartLevel(3, [this](GameManager&) { On<TriggerScript>("SniperDiedConfirmed").diedSniperBool = true; });
  EXPECT_EQ(gm->trigScriptComponent.Get(), &On<TriggerScript>("SniperDiedConfirmed"));
  EXPECT_TRUE(gm->killedSniper);
  StartLevel(4);
  EXPECT_FALSE(gm->trigScriptComponent);
}

TEST_F(StartUpTest, MissingSniperZoneIsReportedAndItsRulesSkipped) {
  ASSERT_TRUE(engine->Scenes().LoadNow(3));
  // The zone has to be switched off between the load and the first frame, because the controller
  // looks for it when it starts.
  Object("SniperDiedConfirmed")->SetActive(false);
  // A frame of zero length lets the scene start without moving any timer on.
  engine->Frame(0);
  eng::Time::SetTimeScale(1);
  gm = engine->FindComponent<GameManager>();
  EXPECT_EQ(LogLines("GameManager on \"Mission/GameManager\": level 3 needs the zone \"SniperDiedConfirmed\" with a "
                     "TriggerScript; the rules that use it are skipped"),
            1);
  gm->enemiesToKill = 3;
  Kill(1);
  EXPECT_TRUE(gm->sniperBool);  // nothing can confirm the sniper without the zone
  // With a zone in place a confirmed sniper brings up the briefing; here it must stay away.
  EXPECT_FALSE(Shown("Canvas/Briefing"));
}

TEST_F(StartUpTest, CompleteFixtureReportsNothingMissing) {
  for (int level = 1; level <= 10; ++level) StartLevel(level);
  // The messages about missing parts contain the word "needs", as in "level 3 needs the zone", so
  // their wording and this search must change together.
  for (const auto& line : eng::Log::Captured()) EXPECT_EQ(line.text.find("needs"), std::string::npos) << line.text;
}

// Handing the player the weapons the store marks as owned.
class ActivateWeaponsTest : public LevelTest {};

TEST_F(ActivateWeaponsTest, SavedWeaponsAreHeldAndNothingIsCleared) {
  // Owned weapons are handed over at the level's start, so the key must be in the store before it.
  store.SetInt(state::WeaponKey(1), 1);
  StartLevel(2);
  EXPECT_TRUE(On<eng::Weapon>("FPS Player/FPS Weapons/Pistol").held);
  EXPECT_TRUE(On<eng::Weapon>("FPS Player/FPS Weapons/Rifle").held);
  EXPECT_TRUE(On<eng::Weapon>("FPS Player/FPS Weapons/Sniper").held);  // held in the scene, no key: kept
}

TEST_F(ActivateWeaponsTest, OnlyAStoredOneCounts) {
  // 2 is set and not zero, yet it does not count as owned: the stored value has to be exactly 1.
  store.SetInt(state::WeaponKey(1), 2);
  StartLevel(2);
  EXPECT_FALSE(On<eng::Weapon>("FPS Player/FPS Weapons/Rifle").held);
}

TEST_F(ActivateWeaponsTest, FourthEntryIsWeapon3) {
  store.SetInt(state::WeaponKey(3), 1);
  StartLevel(2, [this](GameManager& g) {
    // Taken away first, so that holding it afterwards can only come from the stored key.
    On<eng::Weapon>("FPS Player/FPS Weapons/Sniper").held = false;
    const eng::ObjectRef pistol(Object("FPS Player/FPS Weapons/Pistol"));
    // The position in the list is the weapon number. The pistols merely fill places 0 to 2, so
    // that the sniper rifle lands on number 3.
    g.weaponsToActivate = {pistol, pistol, pistol, eng::ObjectRef(Object("FPS Player/FPS Weapons/Sniper"))};
  });
  EXPECT_TRUE(On<eng::Weapon>("FPS Player/FPS Weapons/Sniper").held);
}

TEST_F(ActivateWeaponsTest, SlotsWithoutASavedKeyOrWithoutAWeaponAreReportedAndSkipped) {
  // Number 8 is stored as well, so its refusal below comes from the limit of 0 to 7 and not from a
  // missing value.
  for (int n = 0; n < 9; ++n) store.SetInt(state::WeaponKey(n), 1);
  StartLevel(2, [this](GameManager& g) {
    On<eng::Weapon>("FPS Player/FPS Weapons/Sniper").held = false;
    const eng::ObjectRef pistol(Object("FPS Player/FPS Weapons/Pistol"));
    // Eight pistols fill entries 0 to 7. Entry 2 is then replaced by an object that is not a
    // weapon, and the sniper rifle added at the end becomes entry 8.
    g.weaponsToActivate = std::vector<eng::ObjectRef>(8, pistol);
    g.weaponsToActivate[2] = eng::ObjectRef(Object("Drop A"));
    g.weaponsToActivate.push_back(eng::ObjectRef(Object("FPS Player/FPS Weapons/Sniper")));
  });
  EXPECT_FALSE(On<eng::Weapon>("FPS Player/FPS Weapons/Sniper").held);
  EXPECT_EQ(LogLines("GameManager on \"Mission/GameManager\": \"weaponsToActivate\" entry 8 has no saved weapon key "
                     "(weapons are numbered 0 to 7); skipped"),
            1);
  EXPECT_EQ(LogLines("GameManager on \"Mission/GameManager\": \"weaponsToActivate\" entry 2 is not a weapon; skipped"), 1);
}

// The ammunition label and the sniper zoom slider.
class HudReadoutTest : public LevelTest {};

TEST_F(HudReadoutTest, AmmunitionLabelFollowsTheWeaponInHand) {
  StartLevel(2);
  Frames(1);
  EXPECT_EQ(Label("Canvas/Ammo Text"), " 5 / 30");
  auto& sniper = On<eng::Weapon>("FPS Player/FPS Weapons/Sniper");
  // 4 and 12 differ from the 5 and 30 of the weapon held before, so a label that was not refreshed
  // cannot pass.
  sniper.roundsLoaded = 4;
  sniper.reserveRounds = 12;
  // The rack counts from 0, and its entry 2 is the sniper rifle.
  ASSERT_TRUE(On<eng::WeaponRack>("FPS Player/FPS Weapons").SelectWeapon(2));
  Frames(1);
  EXPECT_EQ(Label("Canvas/Ammo Text"), " 4 / 12");
  EXPECT_EQ(gm->firedBullets, 4);
  EXPECT_EQ(gm->remainingBullets, 12);
  EXPECT_EQ(gm->bullets.Get(), &sniper);
}

struct ZoomCase {
  float slider;
  float fieldOfView;
};

std::ostream& operator<<(std::ostream& os, const ZoomCase& c) { return os << "slider " << c.slider; }

class ZoomTest : public LevelTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomTest, SliderSetsTheRiflesZoomBandByBand) {
  const ZoomCase& c = GetParam();
  for (int level : {3, 6, 10}) {
    SCOPED_TRACE(level);
    StartLevel(level);
    auto& sniper = On<eng::Weapon>("FPS Player/FPS Weapons/Sniper");
    // The rifle must be in hand before the frame runs, since the slider has no effect on it
    // otherwise.
    ASSERT_TRUE(On<eng::WeaponRack>("FPS Player/FPS Weapons").SelectWeapon(2));
    On<eng::Slider>("Canvas/Gun Slider").SetValue(c.slider);
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/Gun Slider"));
    EXPECT_FLOAT_EQ(sniper.zoomFieldOfView, c.fieldOfView);
  }
}

// The scene's rifle zooms to 9 degrees: that value means "unchanged".
INSTANTIATE_TEST_SUITE_P(Bands, ZoomTest,
                         ::testing::Values(ZoomCase{0, 7.5f}, ZoomCase{0.1f, 9}, ZoomCase{0.2f, 9}, ZoomCase{0.25f, 7},
                                           ZoomCase{0.3f, 9}, ZoomCase{0.4f, 6.5f}, ZoomCase{0.5f, 9},
                                           ZoomCase{0.55f, 5.5f}, ZoomCase{0.6f, 9}, ZoomCase{0.65f, 5},
                                           ZoomCase{0.7f, 9}, ZoomCase{0.75f, 4.5f}, ZoomCase{0.8f, 9},
                                           ZoomCase{0.85f, 4}, ZoomCase{0.9f, 9}, ZoomCase{0.95f, 3.5f},
                                           ZoomCase{1, 3}));

TEST_F(HudReadoutTest, ZoomSliderHidesWhileTheRifleIsNotInHand) {
  StartLevel(3);
  // Shown by hand first, so that it is the frame which has to hide it.
  Object("Canvas/Gun Slider")->SetActive(true);
  // At 1 the slider would set the zoom to 3 if it were applied, so the 9 below proves that it was
  // not.
  On<eng::Slider>("Canvas/Gun Slider").SetValue(1);
  Frames(1);
  EXPECT_FALSE(Shown("Canvas/Gun Slider"));
  EXPECT_FLOAT_EQ(On<eng::Weapon>("FPS Player/FPS Weapons/Sniper").zoomFieldOfView, 9);
}

TEST_F(HudReadoutTest, OtherLevelsLeaveTheZoomAlone) {
  StartLevel(4);
  // Rifle in hand and slider at 1 are what changes the zoom in levels 3, 6 and 10, so here the
  // level number alone makes the difference.
  ASSERT_TRUE(On<eng::WeaponRack>("FPS Player/FPS Weapons").SelectWeapon(2));
  On<eng::Slider>("Canvas/Gun Slider").SetValue(1);
  Frames(1);
  EXPECT_FALSE(Shown("Canvas/Gun Slider"));
  EXPECT_FLOAT_EQ(On<eng::Weapon>("FPS Player/FPS Weapons/Sniper").zoomFieldOfView, 9);
}

}  // namespace
