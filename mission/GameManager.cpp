/*
 * Runs the rules of one mission scene, with `Sceneindex` choosing which of them apply. OnStart
 * gathers the interface, player and level objects; OnUpdate then refreshes the ammunition reading,
 * advances the countdowns and polls the conditions that no kill triggers. Kills arrive in two
 * steps: `currentlyKilledEnemies` is raised first, then EnemiesKilled tests it. Both paths end in
 * LevelCompleted or LevelFailed, which hand over to UIManager. The flags `stopBool` and
 * `sniperBool` are shared between levels and mean something different in each, so check every
 * level that reads them before changing one.
 */
#include "mission/GameManager.h"

#include <algorithm>
#include <cstdio>

#include "controls/InputControl.h"
#include "hud/UIManager.h"
#include "mission/TriggerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/AnimationPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/shooter/EnemyDamage.h"
#include "platform/shooter/PainFadeOverlay.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/shooter/Weapon.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

// Points at the manager whose OnCreate ran last; a newer one simply replaces the older.
eng::Ref<GameManager> GameManager::instance;

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 576;
// Serves both the level 7 label and its win test, so the displayed total and the required total
// stay equal.
constexpr int kBuildingsToDestroy = 3;
constexpr float kPainFadeSeconds = 1.75f;
// 80 units of countdown last 40 seconds of play.
constexpr float kCountdownPerSecond = 2.0f;
// The countdown ends slightly above zero: from 80 it takes (80 - 0.1) / 2 = 39.95 seconds.
constexpr float kCountdownOver = 0.1f;
constexpr float kEscapeDistance = 6.0f;
constexpr float kFlightCrossFadeSeconds = 0.5f;
constexpr const char* kFlightClip = "MoveVehicle";
// PlaceBomb gives this name to each copy and DestroyBase searches for it; the two must use the
// same text.
constexpr const char* kPlacedBombName = "BombPlant(Clone)";

// The interface controller's level number is the scene's build index.
enum Level { kLevel1 = 1, kLevel2, kLevel3, kLevel4, kLevel5, kLevel6, kLevel7, kLevel8, kLevel9, kLevel10 };

// An empty reference is skipped silently, because many of these objects are filled in only for
// certain levels.
void Show(const eng::ObjectRef& ref, bool visible) {
  if (eng::SceneObject* object = ref.Get()) object->SetActive(visible);
}

void Write(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* widget = label.Get()) widget->text = text;
}

// General number format with up to seven significant digits, as the countdown label shows it.
std::string GeneralFormat(float value) {
  char buffer[32];
  // 79.966667 is shown as "79.96667" and 80 as plain "80", without trailing zeros.
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  return buffer;
}

// Zoomed field of view for a slider value; every band is open at both ends, so a value exactly on a
// band edge (other than 0 and 1) keeps the current zoom. Compared in float, as the slider holds it.
bool ZoomFor(float v, float& fieldOfView) {
  struct Band {
    float low, high, fov;
  };
  // For example 0.25 gives 7 and 0.95 gives 3.5, while 0.3 matches no band and returns false. No
  // band covers the values between 0 and 0.2 either, so 0.1 also leaves the zoom as it was.
  static constexpr Band kBands[] = {{0.2f, 0.3f, 7.0f}, {0.3f, 0.5f, 6.5f}, {0.5f, 0.6f, 5.5f}, {0.6f, 0.7f, 5.0f},
                                    {0.7f, 0.8f, 4.5f}, {0.8f, 0.9f, 4.0f}, {0.9f, 1.0f, 3.5f}};
  if (v == 0.0f) {
    fieldOfView = 7.5f;
    return true;
  }
  if (v == 1.0f) {
    fieldOfView = 3.0f;
    return true;
  }
  for (const Band& band : kBands)
    if (v > band.low && v < band.high) {
      fieldOfView = band.fov;
      return true;
    }
  return false;
}

}  // namespace

void GameManager::OnCreate() { instance = this; }

// The order matters: the interface controller supplies `Sceneindex` and the task label, which
// GameStartTasks needs, and the player supplies the InputControl that SetSensitivity writes to.
// The reference check comes last, once every lookup has had its chance.
void GameManager::OnStart() {
  eng::Engine& engine = GetEngine();
  eng::Application::SetResolution(kScreenWidth, kScreenHeight, true);

  if (eng::SceneObject* ui = engine.Find("UI Controller")) uiController = ui->GetComponent<UIManager>();
  if (eng::SceneObject* player = engine.Find("FPS Player")) {
    FPSPlayerComponent = player->GetComponent<eng::PlayerBody>();
    InputControlComponent = player->GetComponent<InputControl>();
  }
  if (eng::SceneObject* rack = engine.Find("FPS Weapons")) fpsWeapons_ = eng::ObjectRef(rack);

  // Without an interface controller `Sceneindex` keeps the value it already had, and that value
  // still selects the level rules.
  if (UIManager* ui = uiController.Get()) {
    Sceneindex = ui->sceneIndex;
    taskToDo = ui->taskToDoText;
    emptypopUp = ui->emptyPopUp;
    emptypopupText = ui->emptyPopUpText;
    borderCutscene = ui->cutSceneBorder;
  }
  // The pain settings are copied now and used much later, when LevelFailed fades in the overlay
  // for a sniper's hit.
  if (eng::PlayerBody* player = FPSPlayerComponent.Get()) {
    playerDieTexture = player->painTexture;
    painColor = player->painColor;
    painfadeObject = player->painFadeOverlay;
  }
  if (UIManager* ui = uiController.Get()) playerHealth = ui->healthOfPlayer;

  ActivateWeapons();
  GameStartTasks();
  // This saved progress number is not the scene's level; LevelCompleted compares it with the
  // ranges that bring up the rating prompt.
  range = eng::ProgressStore::Get().GetInt(state::keys::NextLevelActive, state::defaults::Int);
  currentlyKilledEnemies = 0;
  SetSensitivity();
  weaponText = ActiveWeaponUnder(fpsWeapons_.Get());

  // MidLevelCutScene, started by the ninth kill in level 10, hides and shows the objects collected
  // here.
  if (Sceneindex == kLevel2 || Sceneindex == kLevel10)
    if (UIManager* ui = uiController.Get()) {
      cutScene = ui->cutScene;
      infoCutScene = ui->cutSceneInfo;
      controlsPanel = ui->gameControlsPanel;
    }
  if (Sceneindex == kLevel3 || Sceneindex == kLevel6)
    if (eng::SceneObject* zone = engine.Find("SniperDiedConfirmed")) {
      trigScriptComponent = zone->GetComponent<TriggerScript>();
      if (TriggerScript* trigger = trigScriptComponent.Get()) killedSniper = trigger->diedSniperBool;
    }

  CheckLevelReferences();
}

void GameManager::OnUpdate() {
  // Has to run before the level 6 test below, since OutOfRounds looks only at the numbers stored
  // by this call.
  ReadAmmunition();
  if (Sceneindex == kLevel3 || Sceneindex == kLevel6 || Sceneindex == kLevel10) UpdateZoom();
  if (Sceneindex == kLevel3 || Sceneindex == kLevel6) KillBySniper();
  if (Sceneindex == kLevel5) {
    BlastTimer();
    // Level 5 is won by polling: the kill count may reach its target before the hostages are
    // switched on, and the win has to wait for both.
    eng::SceneObject* people = hostages.Get();
    if (people && people->ActiveSelf() && currentlyKilledEnemies == enemiesToKill) LevelCompleted();
  }
  // In level 6 `stopBool` means the ammunition check is still open; Level6End clears it so the
  // failure is not started again. With no kills and no rounds neither branch applies, and the
  // sniper's countdown goes on.
  if (Sceneindex == kLevel6 && stopBool && OutOfRounds()) {
    // With some but not all kills the mission is lost; with all of them it is won.
    if (currentlyKilledEnemies > 0 && currentlyKilledEnemies < enemiesToKill) StartSequence(Level6End());
    if (currentlyKilledEnemies == enemiesToKill) LevelCompleted();
  }
  if (Sceneindex == kLevel10 && !stopBool) WatchHelicopter();
}

// Looks the weapon up again on every call, so a weapon change shows on the label at once.
// `weaponText` and `bullets` end up referring to the same weapon.
void GameManager::ReadAmmunition() {
  if (!fpsWeapons_) fpsWeapons_ = eng::ObjectRef(GetEngine().Find("FPS Weapons"));
  weaponText = ActiveWeaponUnder(fpsWeapons_.Get());
  bullets = weaponText;
  eng::Weapon* readout = bullets.Get();
  if (!readout) return;  // nothing in hand: the label keeps its last reading
  firedBullets = readout->roundsLoaded;
  remainingBullets = readout->reserveRounds;
  Write(ammoText, " " + std::to_string(firedBullets) + " / " + std::to_string(remainingBullets));
}

// A missing reference counts as not dead, so it can't stop the countdown. A switched-off sniper
// counts as dead even without asking his damage component, which covers a body that has already
// been put away.
bool GameManager::SniperDead() const {
  eng::SceneObject* sniper = level3n6Sniper.Get();
  if (!sniper) return false;
  if (!sniper->ActiveInHierarchy()) return true;
  const auto* damage = sniper->GetComponentInChildren<eng::EnemyDamage>();
  return damage && damage->IsDead();
}

// Relies on the last reading. While no weapon is in hand the two numbers stay as they were, so an
// earlier "0 / 0" still counts as out of rounds.
bool GameManager::OutOfRounds() const { return firedBullets == 0 && remainingBullets == 0; }

void GameManager::UpdateZoom() {
  eng::SceneObject* rifle = sniperGun.Get();
  // The slider follows the rifle: it is hidden whenever the rifle is missing or switched off, and
  // the weapon's zoom is then left untouched.
  if (!rifle || !rifle->ActiveSelf()) {
    Show(gunSlider, false);
    return;
  }
  Show(gunSlider, true);
  eng::SceneObject* sliderObject = gunSlider.Get();
  eng::Slider* slider = sliderObject ? sliderObject->GetComponent<eng::Slider>() : nullptr;
  eng::Weapon* weapon = ActiveWeaponUnder(weaponContainer.Get());
  float fieldOfView = 0;
  // ZoomFor returning false means no band matched; the weapon then keeps its previous field of
  // view, not the 0 that `fieldOfView` starts with.
  if (slider && weapon && ZoomFor(slider->Value(), fieldOfView)) weapon->zoomFieldOfView = fieldOfView;
}

// Called each frame while level 10 has `stopBool` false. A distance of exactly 6 already counts as
// an escape; setting `stopBool` afterwards ends these calls, so the event and the failure are
// raised once per flight.
void GameManager::WatchHelicopter() {
  eng::SceneObject* heli = helicopter.Get();
  if (!heli) return;
  if (auto* animation = heli->GetComponent<eng::AnimationPlayer>())
    animation->CrossFade(kFlightClip, kFlightCrossFadeSeconds);
  eng::SceneObject* destination = heliDestination.Get();
  if (!destination) return;
  if (glm::distance(heli->transform().Position(), destination->transform().Position()) <= kEscapeDistance) {
    GeneralEscaped.Invoke();
    LevelFailed();
    stopBool = true;
  }
}

void GameManager::StopHelicopter() {
  // MidLevelCutScene may still be in its six-second wait and would clear `stopBool` when it
  // resumes. This flag tells it not to, so a destroyed helicopter can't start flying again.
  helicopterDown_ = true;
  stopBool = true;  // no flight, so no escape check, from here on
  eng::SceneObject* heli = helicopter.Get();
  if (auto* animation = heli ? heli->GetComponent<eng::AnimationPlayer>() : nullptr) animation->Stop();
}

// Clearing `sniperBool` freezes the timer where it stands. Once the limit is reached LevelFailed
// is called every frame, and `failBool`, cleared by WaitToEnd, is what makes the repeats harmless.
void GameManager::KillBySniper() {
  if (sniperBool) sniperTimer -= kCountdownPerSecond * static_cast<float>(eng::Time::DeltaTime());
  if (sniperTimer <= kCountdownOver) LevelFailed();
}

// Level 5 reuses `sniperBool` as the switch for its bomb countdown; DiffuseBomb clears it. The
// limit is tested even when the timer is frozen, so a bomb stopped after reaching the limit still
// counts as gone off.
void GameManager::BlastTimer() {
  if (sniperBool) {
    blastTimer -= kCountdownPerSecond * static_cast<float>(eng::Time::DeltaTime());
    Write(testText, GeneralFormat(blastTimer));
  }
  if (blastTimer <= kCountdownOver) LevelFailed();
}

void GameManager::ActivateWeapons() {
  const eng::ProgressStore& store = eng::ProgressStore::Get();
  // The position in the list is also the number of the saved weapon key, so reordering the scene's
  // list would hand out different weapons. A saved value of 1 marks the weapon as held; other
  // values leave its `held` flag alone.
  for (size_t n = 0; n < weaponsToActivate.size(); ++n) {
    const int number = static_cast<int>(n);
    if (number >= state::WeaponCount) {
      eng::Log::Error("GameManager on \"" + Object().Path() + "\": \"weaponsToActivate\" entry " +
                      std::to_string(number) + " has no saved weapon key (weapons are numbered 0 to " +
                      std::to_string(state::WeaponCount - 1) + "); skipped");
      continue;
    }
    if (store.GetInt(state::WeaponKey(number), state::defaults::Int) != 1) continue;
    eng::SceneObject* slot = weaponsToActivate[n].Get();
    eng::Weapon* weapon = slot ? slot->GetComponent<eng::Weapon>() : nullptr;
    if (!weapon) {
      eng::Log::Error("GameManager on \"" + Object().Path() + "\": \"weaponsToActivate\" entry " +
                      std::to_string(number) + " is not a weapon; skipped");
      continue;
    }
    weapon->held = true;
  }
}

// Chooses the task text for the level. Apart from level 1 the kill target is not set here and
// keeps the value of the `enemiesToKill` field.
void GameManager::GameStartTasks() {
  switch (Sceneindex) {
    case kLevel1:
      // Level 1's texts come from the tutorial, and its three training targets are the whole task.
      enemiesToKill = 3;
      break;
    case kLevel2:
      Write(taskToDo, "You have to kill 4 enemies while entering in the base.");
      break;
    case kLevel3:
      Write(taskToDo, "Shoot down the snipers standing in the watch towers.");
      break;
    case kLevel4:
      Write(taskToDo, "Kill All enemy soldiers.");
      break;
    case kLevel5:
      Write(taskToDo, "Rescue the hostages before they die...!");
      break;
    case kLevel6:
      Write(taskToDo, "Shoot down 6 enemies including a sniper before he spots you..!");
      break;
    case kLevel7:
      Write(taskToDo, "Kill all the enemies and destroy the indicated building. \n (Use Hand Grenade to destroy the building...)");
      break;
    case kLevel8:
      Write(taskToDo, "Plant the bomb.\n Don't get detected by the enemy soldiers.");
      if (UIManager* ui = uiController.Get()) {
        dropBomb = ui->placeBomb;
        if (eng::Button* button = dropBomb.Get()) button->interactable = false;
        // Kept so that EnemiesKilled can swap the two buttons after the second bomb: the placing
        // button goes and this one appears.
        blastButton = ui->detonateBombs;
      }
      break;
    case kLevel9:
      Write(taskToDo, "Destroy the anti-aircraft gun and kill 6 enemies!!");
      radarHealth = 100;
      break;
    case kLevel10:
      Write(taskToDo, "The general is escaping, kill him.");
      break;
    default:
      break;
  }
}

// One slider drives both axes. If the slider or the input component is missing, the current
// sensitivity stays.
void GameManager::SetSensitivity() {
  UIManager* ui = uiController.Get();
  eng::Slider* slider = ui ? ui->aimSensitivity.Get() : nullptr;
  InputControl* input = InputControlComponent.Get();
  if (!slider || !input) return;
  const float sensitivity = slider->Value();
  input->sensitivityX = sensitivity;
  input->sensitivityY = sensitivity;
}

// Fires the scene events together with the briefing. It doesn't test `letsTalkBool` itself;
// callers do that so each level is briefed once.
void GameManager::Brief() {
  AfterDeathEvents.Invoke();
  StartSequence(TalkingGeneral());
}

// Applies the kill rules but counts nothing, so the caller must raise `currentlyKilledEnemies`
// first. Rules compare with exact numbers: a count that jumps from 5 to 7 between calls misses a
// rule for 6, and a second call at the same count applies a rule again unless a flag guards it.
void GameManager::EnemiesKilled() {
  const int L = Sceneindex;
  // The count and the target are read afresh at every test: a rule may change what a later one sees.
  auto K = [this] { return currentlyKilledEnemies; };
  auto T = [this] { return enemiesToKill; };

  if (L == kLevel5 && K() == 7 && letsTalkBool) Brief();

  // Levels 5, 7 and 10 are left out because reaching the kill target isn't enough there: level 5
  // also needs the hostages, level 7 its buildings, and level 10 ends through AfterHeliDestroy.
  if (L == kLevel1 || L == kLevel2 || L == kLevel3 || L == kLevel4 || L == kLevel6 || L == kLevel8 || L == kLevel9) {
    if (K() == T()) LevelCompleted();
    if (L == kLevel2 && K() == 2 && letsTalkBool) Brief();
  }

  if ((L == kLevel3 || L == kLevel6) && sniperBool) {
    // Without its zone (a scene fault reported at start) only the sniper's own death can confirm him.
    TriggerScript* zone = trigScriptComponent.Get();
    // The zone's flag reads the other way round from its name: false is taken as the confirmation
    // that the sniper is down, hence the negation in the test below.
    if (zone) killedSniper = zone->diedSniperBool;
    // The countdown stops for good the moment the sniper dies, whichever kill he is; his body reaching
    // the zone confirms it too, a little later.
    const bool sniperDown = (zone && !killedSniper) || SniperDead();
    if (L == kLevel3 && sniperDown) {
      killedSniper = true;
      // Closes this whole block for later kills as well as stopping the countdown in KillBySniper.
      sniperBool = false;
      // A sniper who falls as the third kill or later brings no briefing.
      if (K() <= 2 && letsTalkBool) Brief();
    } else if (L == kLevel6 && sniperDown) {
      sniperBool = false;
      if (letsTalkBool) StartSequence(TalkingGeneral());  // this briefing fires no scene event
    }
  }

  if (L == kLevel4) {
    if (K() == 6 && letsTalkBool) Brief();
    if (K() == 10) GeneralEscaped.Invoke();
  }

  if (L == kLevel7) {
    if (K() == 4 && letsTalkBool) Brief();
    // `level7bool` is a one-time signal that a building has fallen. It is used up here, so each
    // signal adds one building and ordinary kills add none.
    if (level7bool) {
      ++destroyedBuildings;
      Write(buildDestText, " " + std::to_string(destroyedBuildings) + " / " + std::to_string(kBuildingsToDestroy));
      level7bool = false;
      buildingDestCount = destroyedBuildings;
    }
    // Tested on every call in level 7, so it doesn't matter whether the last kill or the last
    // building comes first: with all soldiers dead and 2 of 3 buildings down, the third building
    // wins the level.
    if (K() == T() && buildingDestCount == kBuildingsToDestroy) LevelCompleted();
  }

  // Only level 8 ever reaches two bomb presses.
  if (bombCount == 2 && stopBool) {
    stopBool = false;
    if (eng::Button* button = dropBomb.Get()) button->Object().SetActive(false);
    if (eng::Button* button = blastButton.Get()) {
      button->Object().SetActive(true);
      // Shown but not yet usable; the instruction started below first sends the player to a safe
      // distance.
      button->interactable = false;
    }
    StartSequence(Level8Instruction());
  }

  if (L == kLevel10) {
    // The ninth kill opens the finale: the guide text stays for 10 seconds while the cutscene runs
    // for 6, after which the helicopter appears. The listed weapons are taken from the player
    // meanwhile.
    if (K() == 9) {
      StartSequence(TalkingGeneral());
      AfterDeathEvents.Invoke();
      StartSequence(MidLevelCutScene());
      for (size_t n = 0; n < weapons.size(); ++n) {
        eng::SceneObject* slot = weapons[n].Get();
        if (eng::Weapon* weapon = slot ? slot->GetComponent<eng::Weapon>() : nullptr) weapon->held = false;
        else
          eng::Log::Error("GameManager on \"" + Object().Path() + "\": \"weapons\" entry " + std::to_string(n) +
                          " is not a weapon; skipped");
      }
    }
    // The tenth kill halts the helicopter before the ending starts, so the escape check can't fail
    // the level during the closing cutscene.
    if (K() == 10) {
      StopHelicopter();
      StartSequence(AfterHeliDestroy());
    }
  }
}

void GameManager::LevelCompleted() {
  // OnUpdate calls this every frame while a win condition holds in levels 5 and 6, so only the
  // first call may reach the interface.
  if (levelCompleted_) return;
  levelCompleted_ = true;
  eng::Log::Info("LevelComplete");
  if (UIManager* ui = uiController.Get()) {
    ui->LevelComplete();
    ui->DisableScope();
  }
  static constexpr int kRatePromptRanges[] = {3, 6, 9, 12, 15};
  const bool promptRange = std::find(std::begin(kRatePromptRanges), std::end(kRatePromptRanges), range) !=
                           std::end(kRatePromptRanges);
  // The prompt needs both conditions: a saved progress of 6 with GameRated at 1 shows it, 7
  // doesn't. RateGame stores 0 once the player has chosen to rate, which ends the prompts.
  if (promptRange && eng::ProgressStore::Get().GetInt(state::keys::GameRated, state::defaults::Int) == 1)
    StartSequence(RateUsAppear());
}

// Levels 3, 5 and 6 show a message first and end through WaitToEnd, with `failBool` blocking
// repeated calls. The other levels go straight to the fail panel.
void GameManager::LevelFailed() {
  if (Sceneindex == kLevel3 || Sceneindex == kLevel6) {
    if (!failBool) return;
    // With rounds still to fire the sniper got the player: say so and fade the pain in.
    if (!OutOfRounds()) {
      ShowFailMessage("You were spotted by the sniper.");
      if (painfadeObject) {
        eng::SceneObject* copy = GetEngine().Instantiate(painfadeObject);
        if (auto* overlay = copy ? copy->GetComponent<eng::PainFadeOverlay>() : nullptr) {
          overlay->FadeIn(painColor, playerDieTexture, kPainFadeSeconds);
        } else if (copy) {
          eng::Log::Error("GameManager on \"" + Object().Path() +
                          "\": the pain-fade template has no PainFadeOverlay on its root");
          // A copy without the overlay component would never be faded or used, so it is removed at
          // once.
          GetEngine().Destroy(copy);
        }
      }
    }
    StartSequence(WaitToEnd());
    return;
  }
  if (Sceneindex == kLevel5) {
    // Level 5 fails only with `playerHealth` at 6 or more; below that the call has no effect.
    if (!failBool || playerHealth < 6) return;
    ShowFailMessage("You couldn't save the informants... They were killed!");
    StartSequence(WaitToEnd());
    return;
  }
  if (UIManager* ui = uiController.Get()) {
    ui->DisableScope();
    ui->LevelFail();
  }
}

void GameManager::ShowFailMessage(const std::string& text) {
  ShowMessage(text);
  // The popup is hidden before the fail panel opens, so the text is kept here for WaitToEnd to
  // pass on.
  failMessage_ = text;
}

void GameManager::ShowMessage(const std::string& text) {
  Show(emptypopUp, true);
  Write(emptypopupText, text);
}

eng::Sequence GameManager::TalkingGeneral() {
  // Clearing the flag makes this the level's only guarded briefing. The ninth kill of level 10
  // starts the sequence without looking at it.
  letsTalkBool = false;
  Show(helpGuide, true);
  co_await eng::WaitReal{10};
  Show(helpGuide, false);
}

eng::Sequence GameManager::MidLevelCutScene() {
  // Releases the fire control as the cutscene begins, so a shot button held during the ninth kill
  // doesn't stay pressed.
  if (InputControl* input = InputControlComponent.Get()) input->fireHold = false;
  co_await eng::WaitReal{6};
  Show(cutScene, false);
  Show(borderCutscene, false);
  Show(controlsPanel, true);
  Show(infoCutScene, false);
  Show(helicopter, true);
  if (!helicopterDown_) stopBool = false;  // the helicopter takes off and the escape check begins
}

// The level is completed 1 + 3.5 = 4.5 seconds after the helicopter is destroyed, once the
// controls are back.
eng::Sequence GameManager::AfterHeliDestroy() {
  co_await eng::WaitReal{1};
  Show(gameEndCutScene, true);
  Show(borderCutscene, true);
  Show(controlsPanel, false);
  co_await eng::WaitReal{3.5};
  Show(gameEndCutScene, false);
  Show(borderCutscene, false);
  Show(controlsPanel, true);
  LevelCompleted();
}

eng::Sequence GameManager::Level6End() {
  stopBool = false;
  ShowFailMessage("You have no bullets left to complete the mission");
  co_await eng::WaitReal{1.8};
  Show(emptypopUp, false);
  LevelFailed();
}

eng::Sequence GameManager::WaitToEnd() {
  // Cleared before the wait: the countdowns keep calling LevelFailed during that second, and each
  // such call would otherwise start another ending.
  failBool = false;
  co_await eng::WaitGame{1};
  Show(emptypopUp, false);
  if (UIManager* ui = uiController.Get()) ui->LevelFailWith(failMessage_);
}

eng::Sequence GameManager::RateUsAppear() {
  // Waits in real time, because game time may already be frozen behind the level-complete panel.
  co_await eng::WaitReal{5};
  Show(rateUsPanel, true);
  eng::Time::SetTimeScale(0);
  if (UIManager* ui = uiController.Get()) Show(ui->gameControlsPanel, false);
}

// Tells RateGame whether the level is already over, in which case time must stay frozen. Without
// an interface controller the answer is no.
bool GameManager::EndPanelShown() const {
  const UIManager* ui = uiController.Get();
  if (!ui) return false;
  const auto shown = [](const eng::ObjectRef& ref) { return ref && ref->ActiveInHierarchy(); };
  return shown(ui->levelCompletePanel) || shown(ui->levelFailPanel);
}

// The prompt comes up over the frozen level-complete panel: answering it gives that panel back as it
// was, never a won level running on behind it (its mission timer could still fail it).
void GameManager::RateGame(int rateCount) {
  // 1 opens the store page and 2 dismisses the prompt; other values do nothing.
  if (rateCount == 1) {
    eng::Log::Info("Rate Us");
    eng::Application::OpenURL(storePageUrl);
    eng::ProgressStore& store = eng::ProgressStore::Get();
    store.SetInt(state::keys::GameRated, 0);
    store.Save();
    if (!EndPanelShown()) eng::Time::SetTimeScale(1);
  } else if (rateCount == 2) {
    Show(rateUsPanel, false);
    if (EndPanelShown()) return;
    if (UIManager* ui = uiController.Get()) Show(ui->gameControlsPanel, true);
    eng::Time::SetTimeScale(1);
  }
}

void GameManager::PlaceBombHere() {
  // `before` holds the count prior to this press. The first press gives before 0 and count 1, the
  // second before 1 and count 2; from the third on neither branch runs.
  const int before = bombCount++;
  if (before == 0) {
    Show(plantingBomb, true);
    StartSequence(WaitToPlant());
  }
  if (bombCount == 2) {
    Show(plantingBomb, true);
    StartSequence(WaitToPlant());
    // Called for the two-bomb rule, which swaps the buttons; no kill has been added.
    EnemiesKilled();
  }
}

eng::Sequence GameManager::WaitToPlant() {
  if (bombCount == 1) {
    // Disabled before the wait because `bombCount` is read again after it: a second press in those
    // 1.5 seconds would make this same sequence go on into the second block as well.
    if (eng::Button* button = dropBomb.Get()) button->interactable = false;
    co_await eng::WaitGame{1.5};
    PlaceBomb(0);
    Show(plantingBomb, false);
    if (letsTalkBool) Brief();
  }
  if (bombCount == 2) {
    co_await eng::WaitGame{1.5};
    PlaceBomb(1);
    Show(plantingBomb, false);
    GeneralEscaped.Invoke();
  }
}

void GameManager::PlaceBomb(int dropPoint) {
  eng::SceneObject* point = Entry(bombDropPoint, "bombDropPoint", dropPoint);
  if (!point || !bomb) return;
  if (eng::SceneObject* copy = GetEngine().Instantiate(bomb, point->transform().Position(), eng::Quat(1, 0, 0, 0)))
    copy->SetName(kPlacedBombName);  // the detonation finds the placed bombs by this name
}

eng::Sequence GameManager::Level8Instruction() {
  ShowMessage("Now go to the safe distance and detonate the bombs. \n(Indicated on Map)");
  co_await eng::WaitReal{2.2};
  Show(emptypopUp, false);
}

// A detonation counts as a kill, and the rules run before the blast index is worked out, so a
// detonation can complete the level.
void GameManager::DestroyBase() {
  level8bool = false;
  ++currentlyKilledEnemies;
  EnemiesKilled();
  // The blast is picked by the level's whole kill count, soldiers included.
  const int blast = currentlyKilledEnemies - 1;
  // With no soldiers killed the first detonation makes the count 1 and picks blast 0, the second
  // picks blast 1. After one soldier the first detonation already picks blast 1, and from a count
  // of 3 on no blast is shown.
  if (blast != 0 && blast != 1) return;
  // A detonation before a placement has finished finds no bomb to remove; the blast still goes off.
  if (eng::SceneObject* placed = GetEngine().Find(kPlacedBombName)) GetEngine().Destroy(placed);
  if (eng::SceneObject* explosion = Entry(bombExplosion, "bombExplosion", blast)) explosion->SetActive(true);
  StartSequence(ShowBlast(blast));
}

eng::Sequence GameManager::ShowBlast(int no) {
  if (eng::SceneObject* cam = Entry(blastCam, "blastCam", no)) cam->SetActive(true);
  co_await eng::WaitReal{1};
  // The target vanishes a second into the camera shot, together with the sound, and the camera
  // goes off a second later. Entries are fetched again after each wait, since an object may have
  // been destroyed in between.
  if (eng::SceneObject* target = Entry(destroyedAmmo, "destroyedAmmo", no)) target->SetActive(false);
  if (eng::SceneObject* cam = Entry(blastCam, "blastCam", no))
    if (auto* sound = cam->GetComponent<eng::AudioSource>()) sound->SetEnabled(true);
  co_await eng::WaitReal{1};
  if (eng::SceneObject* cam = Entry(blastCam, "blastCam", no)) cam->SetActive(false);
}

void GameManager::DiffuseBomb() {
  sniperBool = false;  // freezes the bomb countdown and its label
  Show(plantingBomb, true);
  StartSequence(CloseTimer());
}

eng::Sequence GameManager::CloseTimer() {
  co_await eng::WaitReal{1.5};
  Show(plantingBomb, false);
  // Level 5 hides the bomb object that stands in the scene; level 8 uses the same field as the
  // template for its placed copies.
  Show(bomb.object, false);
  GeneralEscaped.Invoke();
}

// Returns null both for a missing root and for a root without a weapon, so callers need just one
// check.
eng::Weapon* GameManager::ActiveWeaponUnder(eng::SceneObject* root) {
  return root ? root->GetComponentInChildren<eng::Weapon>() : nullptr;
}

// An index outside the list is logged under the field's name, while an entry that is empty or gone
// returns null without a message. Callers have to check the result either way.
eng::SceneObject* GameManager::Entry(const std::vector<eng::ObjectRef>& list, const char* field, int n) const {
  if (n < 0 || static_cast<size_t>(n) >= list.size()) {
    eng::Log::Error("GameManager on \"" + Object().Path() + "\": \"" + field + "\" has no entry " + std::to_string(n) +
                    " (it holds " + std::to_string(list.size()) + "); skipped");
    return nullptr;
  }
  return list[static_cast<size_t>(n)].Get();
}

// Reports gaps once at start and changes nothing; the rules themselves check their references
// again when they run.
void GameManager::CheckLevelReferences() const {
  auto missing = [this](const std::string& what) {
    eng::Log::Error("GameManager on \"" + Object().Path() + "\": level " + std::to_string(Sceneindex) + " needs " +
                    what + "; the rules that use it are skipped");
  };
  if (!uiController) missing("the object \"UI Controller\" with a UIManager");
  if (!FPSPlayerComponent) missing("the object \"FPS Player\" with the player's body");
  if (!InputControlComponent) missing("an InputControl on \"FPS Player\"");
  if (!fpsWeapons_) missing("the object \"FPS Weapons\"");
  if (Sceneindex == kLevel3 || Sceneindex == kLevel6) {
    if (!trigScriptComponent) missing("the zone \"SniperDiedConfirmed\" with a TriggerScript");
  }
  if (Sceneindex == kLevel3 || Sceneindex == kLevel6 || Sceneindex == kLevel10) {
    if (!sniperGun) missing("\"sniperGun\"");
    if (!gunSlider) missing("\"gunSlider\"");
    if (!weaponContainer) missing("\"weaponContainer\"");
  }
  if (Sceneindex == kLevel5 && !hostages) missing("\"hostages\"");
  if (Sceneindex == kLevel8 && !bomb) missing("\"bomb\"");
  if (Sceneindex == kLevel10) {
    if (!helicopter) missing("\"helicopter\"");
    if (!heliDestination) missing("\"heliDestination\"");
  }
}

// These names tie the fields to scene data, so renaming a string separates it from the values
// stored under it. Internal state such as `levelCompleted_` and `helicopterDown_` is left out on
// purpose and starts afresh with each scene.
REGISTER_COMPONENT(GameManager, 0) {
  t.Field("FPSPlayerComponent", &GameManager::FPSPlayerComponent);
  t.Field("InputControlComponent", &GameManager::InputControlComponent);
  t.Field("uiController", &GameManager::uiController);
  t.Field("rateUsPanel", &GameManager::rateUsPanel);
  t.Field("range", &GameManager::range);
  t.Field("playerHealth", &GameManager::playerHealth);
  t.Field("testText", &GameManager::testText);
  t.Field("enemiesToKill", &GameManager::enemiesToKill);
  t.Field("currentlyKilledEnemies", &GameManager::currentlyKilledEnemies);
  t.Field("ammoText", &GameManager::ammoText);
  t.Field("weaponText", &GameManager::weaponText);
  t.Field("bullets", &GameManager::bullets);
  t.Field("firedBullets", &GameManager::firedBullets);
  t.Field("remainingBullets", &GameManager::remainingBullets);
  t.Field("sniperGun", &GameManager::sniperGun);
  t.Field("gunSlider", &GameManager::gunSlider);
  t.Field("weaponContainer", &GameManager::weaponContainer);
  t.Field("Sceneindex", &GameManager::Sceneindex);
  t.Field("time", &GameManager::time);
  t.Field("taskToDo", &GameManager::taskToDo);
  t.Field("emptypopUp", &GameManager::emptypopUp);
  t.Field("emptypopupText", &GameManager::emptypopupText);
  t.Field("helpGuide", &GameManager::helpGuide);
  t.Field("letsTalkBool", &GameManager::letsTalkBool);
  t.Field("failBool", &GameManager::failBool);
  t.Field("hostages", &GameManager::hostages);
  t.Field("level3n6Sniper", &GameManager::level3n6Sniper);
  t.Field("trigScriptComponent", &GameManager::trigScriptComponent);
  t.Field("killedSniper", &GameManager::killedSniper);
  t.Field("playerDieTexture", &GameManager::playerDieTexture);
  t.Field("painColor", &GameManager::painColor);
  t.Field("painfadeObject", &GameManager::painfadeObject);
  t.Field("buildDestText", &GameManager::buildDestText);
  t.Field("destroyedBuildings", &GameManager::destroyedBuildings);
  t.Field("buildingDestCount", &GameManager::buildingDestCount);
  t.Field("level7bool", &GameManager::level7bool);
  t.Field("stopBool", &GameManager::stopBool);
  t.Field("dropBomb", &GameManager::dropBomb);
  t.Field("blastButton", &GameManager::blastButton);
  t.Field("bomb", &GameManager::bomb);
  t.Field("bombDropPoint", &GameManager::bombDropPoint);
  t.Field("bombCount", &GameManager::bombCount);
  t.Field("level8bool", &GameManager::level8bool);
  t.Field("plantingBomb", &GameManager::plantingBomb);
  t.Field("bombExplosion", &GameManager::bombExplosion);
  t.Field("blastCam", &GameManager::blastCam);
  t.Field("destroyedAmmo", &GameManager::destroyedAmmo);
  t.Field("radarHealth", &GameManager::radarHealth);
  t.Field("helicopter", &GameManager::helicopter);
  t.Field("heliDestination", &GameManager::heliDestination);
  t.Field("gameEndCutScene", &GameManager::gameEndCutScene);
  t.Field("weapons", &GameManager::weapons);
  t.Field("cutScene", &GameManager::cutScene);
  t.Field("infoCutScene", &GameManager::infoCutScene);
  t.Field("borderCutscene", &GameManager::borderCutscene);
  t.Field("controlsPanel", &GameManager::controlsPanel);
  t.Field("weaponsToActivate", &GameManager::weaponsToActivate);
  t.Field("AfterDeathEvents", &GameManager::AfterDeathEvents);
  t.Field("GeneralEscaped", &GameManager::GeneralEscaped);
  t.Field("sniperBool", &GameManager::sniperBool);
  t.Field("sniperTimer", &GameManager::sniperTimer);
  t.Field("blastTimer", &GameManager::blastTimer);
  t.Field("storePageUrl", &GameManager::storePageUrl);

  // The operations that can be called by name. TalkingGeneral and Level6End are sequences; the
  // rest are plain methods that start their own sequences where they need them.
  t.Op("EnemiesKilled", &GameManager::EnemiesKilled);
  t.Op("LevelCompleted", &GameManager::LevelCompleted);
  t.Op("LevelFailed", &GameManager::LevelFailed);
  t.Op("ActivateWeapons", &GameManager::ActivateWeapons);
  t.Op("GameStartTasks", &GameManager::GameStartTasks);
  t.Op("SetSensitivity", &GameManager::SetSensitivity);
  t.Op("TalkingGeneral", &GameManager::TalkingGeneral);
  t.Op("Level6End", &GameManager::Level6End);
  t.Op("RateGame", &GameManager::RateGame);
  t.Op("PlaceBombHere", &GameManager::PlaceBombHere);
  t.Op("DiffuseBomb", &GameManager::DiffuseBomb);
  t.Op("DestroyBase", &GameManager::DestroyBase);
}
