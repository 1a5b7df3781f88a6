/*
 * Runs a level's interface from its opening to its end panels. OnStart finds the other components
 * and picks the opening by scene index: 1 is the tutorial, 2 to 9 begin with a cut-scene, 10 waits
 * frozen behind its task. OnUpdate then carries clock, score and run speed along. Two values steer
 * the rest: the countdown runs while watchTime is false, and the engine's time scale freezes the
 * game behind panels. Delayed steps are sequences; those that wait in game time stand still during
 * a freeze, those that wait in real time go on.
 */
#include "hud/UIManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ads/AdsMaster.h"
#include "controls/InputControl.h"
#include "frontend/MainMenuManager.h"
#include "frontend/MusicManager.h"
#include "frontend/SoundManager.h"
#include "mission/EnviornmentManager.h"
#include "mission/GameManager.h"
#include "mission/LevelContainer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/input/VirtualButtonHandler.h"
#include "platform/minimap/MapController.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/shooter/Walker.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/Coins.h"
#include "state/Keys.h"

namespace {

constexpr int kTutorialLevel = 1;
// Levels 2 to 9 open with a cut-scene.
constexpr int kLastCutSceneLevel = 9;
constexpr int kTaskPopUpLevel = 10;
constexpr int kLevelReward = 1000;
// The reward of 1000 is counted up in 20 steps of 50.
constexpr int kCoinTicks = 20;
// At 0.3 game seconds a tick, a hint blinks for 21 seconds.
constexpr int kBlinkTicks = 70;
// Steps count from 0; a number above this one ends the tutorial.
constexpr int kLastTutorialStep = 7;
constexpr float kRunSpeed = 8.5f;
constexpr float kWalkSpeed = 6.0f;
// Seconds left at which the clock counts as run out.
constexpr float kTimeUpAt = 0.1f;
// Hit points at or below this count as death for the interface.
constexpr float kHealthLimit = 6;
constexpr float kMiniMapRange = 1.05f;
// The two values MiniMapAppear understands; it ignores others.
constexpr int kMiniMapHidden = 1;
constexpr int kMiniMapShown = 2;

// Does nothing for an unset or destroyed object, so a scene can leave out panels it does not use.
void Show(const eng::ObjectRef& ref, bool active) {
  if (eng::SceneObject* o = ref.Get()) o->SetActive(active);
}

eng::ProgressStore& Store() { return eng::ProgressStore::Get(); }

// Two digits at least, as the timer's "00" format writes a whole number.
std::string TwoDigits(int value) {
  // Room for the longest 32-bit number, 11 characters with its sign, and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// Goes by the exact object name, so a rifle renamed in the scene loses its scope.
bool IsSniperRifle(const eng::SceneObject& weapon) {
  return weapon.Name() == "Sniper" || weapon.Name() == "Sniper (1)";
}

void LogCurrentLevel() {
  if (LevelContainer* container = LevelContainer::Instance.Get())
    eng::Log::Info(std::to_string(container->currentLevel));
}

}  // namespace

// Creates a manager only where no instance is registered yet, so one that already exists is not
// doubled. A missing template is logged and the others are still created.
void UIManager::OnCreate() {
  eng::Engine& engine = GetEngine();
  auto create = [&](const eng::TemplateRef& templ, const char* field) {
    if (!templ) {
      eng::Log::Error("UIManager on \"" + Object().Path() + "\": " + field + " has no template to create its singleton from");
      return;
    }
    engine.Instantiate(templ);
  };
  if (!MusicManager::instance) create(musicManager, "musicManager");
  if (!EnviornmentManager::instance) create(enviornmentManagement, "enviornmentManagement");
  if (!SoundManager::instance) create(soundManager, "soundManager");
}

// Collects references first and runs the level's opening last, because the opening uses the
// mini-map, the time limit and the scene index found before it. A component that is not found
// leaves its reference as it was, and later code tests each one before use.
void UIManager::OnStart() {
  eng::Engine& engine = GetEngine();

  // A run button held while the previous scene ended must not keep the player running.
  if (eng::Image* run = runPlayer.Get())
    if (auto* handler = run->Object().GetComponent<eng::VirtualButtonHandler>()) handler->Reset();

  gameMusic = engine.FindComponent<MusicManager>();
  // Levels play without this music; the pause and end panels start it again.
  if (MusicManager* music = gameMusic.Get()) music->StopMusic();
  buttonSound = engine.FindComponent<SoundManager>();

  if (eng::SceneObject* manager = engine.Find("GameManager")) gameManager = manager->GetComponent<GameManager>();
  // Only noted here; the clock itself takes the value further down, for levels 2 to 10.
  if (GameManager* manager = gameManager.Get()) gamePlayTime = manager->time;

  eng::SceneObject* player = engine.Find("FPS Player");
  if (player) {
    fpsRun = player->GetComponent<eng::Walker>();
    toRun = player->GetComponent<InputControl>();
  }
  if (InputControl* input = toRun.Get()) isRunning = input->forwardHold;
  // The first update writes this speed back unchanged; from the second one on it is the running or
  // the walking speed.
  if (eng::Walker* walker = fpsRun.Get()) playerRunning = walker->walkSpeed;

  currentScene = engine.Scenes().CurrentIndex();
  levelCount = Store().GetInt(state::keys::nextlevel);
  nextLevel = levelCount;
  sceneIndex = currentScene;

  if (player) FPSPlayerComponent = player->GetComponent<eng::PlayerBody>();
  // From here on the body reports damage to this object, which leads to PlayerHealthDamage.
  if (eng::PlayerBody* body = FPSPlayerComponent.Get()) {
    healthOfPlayer = body->hitPoints;
    body->damagePerHit = playerDamage;
    body->SetDamageListener(this);
  }

  allowNextLevel = Store().GetInt(state::keys::NextLevelActive);
  allowNextLevelUpdate = allowNextLevel;

  if (GameManager* manager = gameManager.Get()) {
    score = manager->currentlyKilledEnemies;
    targetScore = manager->enemiesToKill;
  }

  if (eng::SceneObject* map = engine.Find("MiniMap")) miniMap = map->GetComponent<eng::MapController>();
  if (eng::MapController* map = miniMap.Get()) minimapScale = map->rangeFactor;

  // Every level starts running, also one reloaded from a frozen panel (replay from the pause or the
  // level-complete panel); the openings below slow or freeze it where they need to.
  eng::Time::SetTimeScale(1);
  if (sceneIndex == kTutorialLevel) {
    // The tutorial starts in fire-button mode whatever was stored before.
    Store().SetInt(state::keys::ShootType, 1);
    Store().Save();
  }
  if (sceneIndex == kTaskPopUpLevel) {
    // Level 10 waits, frozen, until the player has read the task and pressed OK.
    watchTime = false;
    Show(gameControlsPanel, false);
    miniMapInt = kMiniMapHidden;
    MiniMapAppear(kMiniMapHidden);
    Show(taskPopUp, true);
    eng::Time::SetTimeScale(0);
  }
  if (sceneIndex == kTutorialLevel) {
    Show(gameControlsPanel, true);
    miniMapInt = kMiniMapShown;
    MiniMapAppear(kMiniMapShown);
    timer = 0;
    // Has to be true here: the timer stands at 0, and a running clock would fail the level in the
    // first update.
    watchTime = true;
    StartSequence(WaitToStartLevel1());
  }
  if (sceneIndex >= 2 && sceneIndex <= kTaskPopUpLevel) {
    // Set before the first update, as level 10 already has its clock released and a timer at 0.1
    // or less would count as run out.
    timer = gamePlayTime;
    const int shootType = Store().GetInt(state::keys::ShootType);
    Show(fireButton, shootType == 1);
    // A stored value other than 1 or 2 is replaced by 1, and the fire button hidden by the line
    // above is shown again.
    if (shootType != 1 && shootType != 2) {
      Show(fireButton, true);
      Store().SetInt(state::keys::ShootType, 1);
      Store().Save();
    }
  }
  if (sceneIndex >= 2 && sceneIndex <= kLastCutSceneLevel) {
    Show(skipButton, true);
    eng::Time::SetTimeScale(0.5);
    // The clock stands through the cut-scene and the task pop-up, until OKPressed releases it.
    watchTime = true;
    Show(gameControlsPanel, false);
    miniMapInt = kMiniMapHidden;
    MiniMapAppear(kMiniMapHidden);
    Show(cutScene, true);
    Show(cutSceneInfo, true);
    Show(cutSceneBorder, true);
    // The level's objects stay hidden until the cut-scene ends or is skipped.
    for (const eng::ObjectRef& o : levelObjs) Show(o, false);
    StartSequence(AfterCutScene());
  }
  StartSequence(FadeFirst());
  AdsMaster::HideAllBanner();
  eng::Log::Error("banner hide");
}

// Applies the walking speed, then works out the next one, then handles the clock and the score.
// Much of the state is read again every frame, so changes made elsewhere show up without a call to
// this class.
void UIManager::OnUpdate() {
  // The speed worked out last frame is applied now, so a press of "Forward" runs from the next frame.
  if (InputControl* input = toRun.Get()) isRunning = input->forwardHold;
  makeRun = playerRunning;
  if (eng::Walker* walker = fpsRun.Get()) walker->walkSpeed = playerRunning;
  Running();

  // Follows the store, which is why ChangeFireType does not touch the button itself.
  if (sceneIndex >= 2 && sceneIndex <= kTaskPopUpLevel)
    Show(fireButton, Store().GetInt(state::keys::ShootType) == 1);

  // Holds the clock for as long as the tutorial's steps are running.
  if (sceneIndex == kTutorialLevel && level1bool) watchTime = true;

  if (!watchTime) {
    if (timer <= kTimeUpAt) {
      if (sceneIndex == 3 || sceneIndex == 6) Show(emptyPopUp, false);
      // Stops the clock, so this branch does not run again in the next frame.
      watchTime = true;
      LevelFailWith("Time ran out.");
    } else {
      timer -= static_cast<float>(eng::Time::DeltaTime());
      GameTime();
    }
  }

  if (GameManager* manager = gameManager.Get()) {
    targetScore = manager->enemiesToKill;
    score = manager->currentlyKilledEnemies;
  }
  if (eng::Text* text = scoreText.Get())
    text->text = " " + std::to_string(score) + " / " + std::to_string(targetScore);
}

// Both arguments are ignored; the body's hit points are read directly.
void UIManager::OnPlayerDamaged(eng::PlayerBody&, float) { PlayerHealthDamage(); }

void UIManager::Running() { playerRunning = isRunning ? kRunSpeed : kWalkSpeed; }

// A timer of 125.4 becomes 125 and reads 02 : 05; a negative one is held at 00 : 00.
void UIManager::GameTime() {
  // Round the whole time first, so 59.6 s reads 01 : 00 and never 00 : 60.
  const int total = std::max(0, static_cast<int>(std::floor(timer + 0.5f)));
  minutes = static_cast<float>(total / 60);
  seconds = static_cast<float>(total % 60);
  if (eng::Text* text = timerText.Get())
    text->text = " " + TwoDigits(total / 60) + " : " + TwoDigits(total % 60);
}

// Without a body the last known health is used. More hits after death call LevelFailWith again,
// which changes nothing once a fail is under way.
void UIManager::PlayerHealthDamage() {
  if (eng::PlayerBody* body = FPSPlayerComponent.Get()) healthOfPlayer = body->hitPoints;
  // The fill is a fraction of 100 hit points: 45 gives 0.45.
  if (eng::Image* bar = playerHealth.Get()) bar->SetFillAmount(healthOfPlayer / 100.0f);
  if (healthOfPlayer <= kHealthLimit) {
    if (eng::Text* text = playerHealthText.Get()) text->text = "Health: 0";
    LevelFailWith("You were killed.");
  }
}

// Hides the map by making its sprites transparent and its range factor 0, not by switching objects
// off. Showing it writes kMiniMapRange, not the factor OnStart read from the map.
void UIManager::MiniMapAppear(int appear) {
  if (appear != kMiniMapHidden && appear != kMiniMapShown) return;
  const bool shown = appear == kMiniMapShown;
  for (const auto& sprite : minimapSprites)
    if (eng::Image* image = sprite.Get()) image->color = eng::Color{1, 1, 1, shown ? 1.0f : 0.0f};
  minimapScale = shown ? kMiniMapRange : 0.0f;
  if (eng::MapController* map = miniMap.Get()) map->rangeFactor = minimapScale;
}

// --- Level end, pause and navigation ---

void UIManager::LevelComplete() {
  // The panel comes after a wait, but the unlock below is saved at once, so leaving during the
  // wait does not lose it.
  StartSequence(WaitForLevelComplete());
  if (sceneIndex == kTutorialLevel) Show(tutorialPanel, false);
  const int unlocked = Store().GetInt(state::keys::LevelsUnlocked, state::defaults::LevelsUnlockedAtLevelCompletion);
  // Winning level 3 with 3 unlocked stores 4; replaying level 2 then changes nothing, and level 10
  // unlocks no further one.
  if (sceneIndex >= unlocked && sceneIndex <= 9) {
    Store().SetInt(state::keys::LevelsUnlocked, sceneIndex + 1);
    // A level won for the first time raises the next-level counter that times the rate-us prompt.
    Store().SetInt(state::keys::scenecheck, 1);
    Store().Save();
  }
  LogCurrentLevel();
}

// Shows the level-complete panel, freezes the game, pays the reward and does the bookkeeping for
// the rate-us prompt. The wait has to come before the freeze, since it counts game time.
eng::Sequence UIManager::WaitForLevelComplete() {
  co_await eng::WaitGame{4.5};  // the last shots, explosions and sounds play out
  Show(gameControlsPanel, false);
  miniMapInt = kMiniMapHidden;
  MiniMapAppear(kMiniMapHidden);
  if (MusicManager* music = gameMusic.Get()) music->PlayMusic();
  Show(levelCompletePanel, true);
  eng::Time::SetTimeScale(0);
  // Started by its registered name, so renaming the operation means changing this string too.
  StartSequence("CoinsAnimation", eng::Value(kLevelReward));
  // Set by LevelComplete for a first win and cleared below, so a replay does not raise the
  // counter.
  if (Store().GetInt(state::keys::scenecheck) == 1) {
    ++allowNextLevel;
    Store().SetInt(state::keys::NextLevelActive, allowNextLevel);
    Store().Save();
    Store().SetInt(state::keys::scenecheck, 0);
    Store().Save();
    Store().SetInt(state::keys::NewLevel, 1);
    Store().Save();
    // Only the completion that brings the counter to 3 allows the prompt: a later completion at 3
    // (a replay) must not bring it back once the player has rated the game.
    if (allowNextLevel == 3) {
      Store().SetInt(state::keys::GameRated, 1);
      Store().Save();
    }
  }
  // Level 10 offers no next level.
  if (sceneIndex == kTaskPopUpLevel)
    if (eng::Button* next = nextLevelBtn.Get()) next->interactable = false;
  AdsMaster::ShowInterstitia();
  AdsMaster::ShowBigBanner();
  eng::Log::Error("ads and banner on success");
}

eng::Sequence UIManager::CoinsAnimation(int Coins) {
  // The reward is paid and saved as the panel comes up; the count-up only animates the label, so a
  // button pressed, the scene left or the app quit during it loses no coin. Real-time waits: the
  // count-up runs behind the frozen level-complete panel.
  int shown = Store().GetInt(state::keys::EarnedCoins);
  // Runs after the old balance has been read, so the label climbs from it: from 200 it goes 250,
  // 300 and on to 1200.
  state::EarnCoins(Coins);
  // Whole-number division: the label ends on the paid sum only when the amount is a multiple of
  // 20. The payment itself does not depend on it.
  const int step = Coins / kCoinTicks;
  for (int tick = 0; tick < kCoinTicks; ++tick) {
    shown = state::CoinSum(shown, step);
    if (eng::Text* text = levelRewardText.Get()) text->text = std::to_string(shown);
    co_await eng::WaitReal{0.1};
  }
  co_await eng::WaitReal{1};
  // The panel's element animator belongs to the front end; it is reached through its registered name.
  if (eng::SceneObject* panel = levelCompletePanel.Get())
    if (eng::Component* elements = panel->GetComponent("ElementsAnimation"))
      if (const eng::OperationInfo* bringIn = elements->Type().Operation("EnableElements")) bringIn->invoke(*elements, {});
}

// The first reason is kept: a player killed just before the clock runs out still reads about being
// killed.
void UIManager::LevelFailWith(const std::string& reason) {
  if (failReason_.empty()) failReason_ = reason;
  LevelFail();
}

// The flag lets only the first call through, so repeated damage or a clock running out during the
// wait does not start a second fail sequence.
void UIManager::LevelFail() {
  if (levelFailing_) return;
  levelFailing_ = true;
  StartSequence(WaitForLevelFail());
  if (sceneIndex == kTutorialLevel) Show(tutorialPanel, false);
}

eng::Sequence UIManager::WaitForLevelFail() {
  // Game time, so it must be over before the freeze below; a pause during the wait also delays the
  // panel.
  co_await eng::WaitGame{1.5};
  Show(gameControlsPanel, false);
  miniMapInt = kMiniMapShown;
  MiniMapAppear(kMiniMapShown);
  if (MusicManager* music = gameMusic.Get()) music->PlayMusic();
  // A fail that came through LevelFail directly has no reason, and the label keeps the text it
  // already has.
  if (eng::Text* text = levelFailText.Get(); text && !failReason_.empty()) text->text = failReason_;
  Show(levelFailPanel, true);
  eng::Time::SetTimeScale(0);
  AdsMaster::ShowInterstitia();
  AdsMaster::ShowBigBanner();
  eng::Log::Error("ads and banner on fail");
}

// Without a sound manager the buttons still work, only silently.
void UIManager::Click() {
  if (SoundManager* sound = buttonSound.Get()) sound->ClickSound();
}

// Hides the controls and the map, then freezes the game; Resume takes these steps back. Sequences
// waiting in game time stand still meanwhile.
void UIManager::Pause() {
  Click();
  if (MusicManager* music = gameMusic.Get()) music->PlayMusic();
  Show(gameControlsPanel, false);
  miniMapInt = kMiniMapHidden;
  MiniMapAppear(kMiniMapHidden);
  Show(pausePanel, true);
  if (sceneIndex == kTutorialLevel) Show(tutorialPanel, false);
  eng::Time::SetTimeScale(0);
  AdsMaster::ShowBigBanner();
  eng::Log::Error(" banner on pause");
}

void UIManager::Resume() {
  Click();
  if (MusicManager* music = gameMusic.Get()) music->StopMusic();
  Show(pausePanel, false);
  Show(gameControlsPanel, true);
  miniMapInt = kMiniMapShown;
  MiniMapAppear(kMiniMapShown);
  eng::Log::Error("banner hide");
  if (sceneIndex == kTutorialLevel) {
    Show(tutorialPanel, true);
    // A changeTemp past the last step means the tutorial is over, so the panel shown just above is
    // hidden again at once.
    if (changeTemp > kLastTutorialStep) Show(tutorialPanel, false);
  }
  eng::Time::SetTimeScale(1);
  AdsMaster::HideAllBanner();
}

void UIManager::MainMenu() {
  Click();
  if (MusicManager* music = gameMusic.Get()) music->PlayMusic();
  // The panel that leads here froze the game; the time scale is put back before the menu loads.
  eng::Time::SetTimeScale(1);
  // Static, so the value outlives this scene's objects and can be read after the load.
  MainMenuManager::isLS = true;
  Store().SetInt(state::keys::Menu, 1);
  GetEngine().Scenes().Load("MainMenu");
  AdsMaster::HideAllBanner();
  eng::Log::Error("banner hide");
}

// Leaves the time scale alone, as OnStart of the reloaded level sets it to 1.
void UIManager::Replay() {
  Click();
  GetEngine().Scenes().Load(sceneIndex);
  LogCurrentLevel();
  AdsMaster::HideAllBanner();
  eng::Log::Error("banner hide");
}

// Loads the main menu, not the following scene. The stored value and the static flag are set
// before the load, so both are in place when the menu starts.
void UIManager::NextLevel() {
  Click();
  StartSequence(FadeFirst());
  Store().SetInt(state::keys::Menu, 1);
  MainMenuManager::isLS = true;
  Store().Save();
  GetEngine().Scenes().Load("MainMenu");
  AdsMaster::HideAllBanner();
  eng::Log::Error("banner hide");
}

void UIManager::More() {
  Click();
  eng::Application::OpenURL(moreGamesUrl);
  eng::Log::Info("More Apps");
}

// Closes the task pop-up of levels 2 to 10 and truly begins the level: the countdown starts here,
// not when the scene loads.
void UIManager::OKPressed() {
  Click();
  watchTime = false;
  Show(taskPopUp, false);
  Show(gameControlsPanel, true);
  miniMapInt = kMiniMapShown;
  MiniMapAppear(kMiniMapShown);
  eng::Time::SetTimeScale(1);
}

// 1 opens the panel and freezes the game, 2 closes it and lets the game run; another number only
// makes the click sound.
void UIManager::Settings(int settingsCount) {
  Click();
  if (settingsCount == 1) {
    Show(settingsPanel, true);
    eng::Time::SetTimeScale(0);
  } else if (settingsCount == 2) {
    Show(settingsPanel, false);
    eng::Time::SetTimeScale(1);
    StartBriefingOnFirstSettingsClose();
  }
}

// Clears each counter in its field and in the store together, so the two agree for the rest of
// this scene. Unlocked levels and coins are not touched.
void UIManager::Reset() {
  allowNextLevel = 0;
  Store().SetInt(state::keys::NextLevelActive, 0);
  Store().Save();
  levelCount = 0;
  Store().SetInt(state::keys::nextlevel, 0);
  Store().Save();
  checkScene = 0;
  Store().SetInt(state::keys::checkSceneUpdated, 0);
  Store().Save();
}

// Reached from both ways of closing the settings, Settings(2) and ChangeFireType. Clearing offBool
// keeps the briefing from starting a second time.
void UIManager::StartBriefingOnFirstSettingsClose() {
  if (sceneIndex != kTutorialLevel || !offBool) return;
  offBool = false;
  if (GameManager* manager = gameManager.Get()) StartSequence(manager->TalkingGeneral());
}

// --- Scope, fire mode, cut-scene and tutorial ---

eng::SceneObject* UIManager::SniperInHand(eng::SceneObject*& model) const {
  // Cleared first, so each early return hands back no model. The result tells whether a sniper
  // rifle is in hand; the model can be null even then, and callers test it separately.
  model = nullptr;
  eng::WeaponRack* rack = GetEngine().FindComponent<eng::WeaponRack>();
  if (!rack || rack->currentWeapon < 0) return nullptr;  // nothing in hand
  eng::Weapon* weapon = rack->CurrentWeapon();
  // The rack names a weapon it does not have, which is logged, unlike empty hands or another kind
  // of weapon.
  if (!weapon) {
    eng::Log::Error("UIManager: the weapon rack on \"" + rack->Object().Path() + "\" has no weapon " +
                    std::to_string(rack->currentWeapon) + " (" + std::to_string(rack->WeaponCount()) +
                    " weapons); the scope is left as it is");
    return nullptr;
  }
  if (!IsSniperRifle(weapon->Object())) return nullptr;
  model = weapon->weaponModel.Get();
  return &weapon->Object();
}

// Works as a toggle: `enable` holds what this press will do. When true, the scope appears and the
// rifle's model is hidden, and the flag is turned for the next press.
void UIManager::EnableScope() {
  eng::SceneObject* model = nullptr;
  if (!SniperInHand(model)) return;
  Show(sniperScope, enable);
  if (model) model->SetActive(!enable);
  enable = !enable;
}

// Acts only while the rifle is still in hand, so a caller that changes weapons has to call it
// before the change.
void UIManager::DisableScope() {
  eng::SceneObject* model = nullptr;
  if (!SniperInHand(model)) return;
  if (model) model->SetActive(false);
  Show(sniperScope, false);
  if (model) model->SetActive(true);
}

// Saves the mode and closes the settings in one step. A number other than 1 or 2 makes the click
// sound but leaves the mode and the panel as they are.
void UIManager::ChangeFireType(int fireType) {
  Click();
  if (fireType != 1 && fireType != 2) return;
  Store().SetInt(state::keys::ShootType, fireType);
  Store().Save();
  Show(settingsPanel, false);
  eng::Time::SetTimeScale(1);
  StartBriefingOnFirstSettingsClose();
}

void UIManager::SkipCutScene() {
  Show(gameControlsPanel, true);
  Show(cutScene, false);
  Show(cutSceneBorder, false);
  Show(cutSceneInfo, false);
  Show(taskPopUp, true);
  // AfterCutScene is still waiting and will finish later; the flag keeps it from opening the task
  // pop-up a second time.
  skipBool = true;
  for (const eng::ObjectRef& o : levelObjs) Show(o, true);
  eng::Time::SetTimeScale(1);
  Show(skipButton, false);
}

eng::Sequence UIManager::AfterCutScene() {
  // At half speed these 6 game seconds take 12 real ones. After a skip the rest of them passes at
  // normal speed.
  co_await eng::WaitGame{6};
  Show(gameControlsPanel, true);
  Show(cutScene, false);
  Show(cutSceneBorder, false);
  Show(cutSceneInfo, false);
  if (!skipBool) Show(taskPopUp, true);
  for (const eng::ObjectRef& o : levelObjs) Show(o, true);
  eng::Time::SetTimeScale(1);
  Show(skipButton, false);
}

eng::Sequence UIManager::FadeFirst() {
  // Real time, because level 10 starts frozen and a wait in game time would not end there until OK
  // is pressed.
  co_await eng::WaitReal{1};
  if (eng::SceneObject* fade = fadePanel.Get())
    if (auto* animation = fade->GetComponent<eng::OpenCloseAnimation>()) animation->Toggle();
}

void UIManager::HeadShotPlay() { StartSequence(HeadShot()); }

eng::Sequence UIManager::HeadShot() {
  Show(headShot, true);
  co_await eng::WaitGame{0.5};
  Show(headShot, false);
}

eng::Sequence UIManager::WaitToStartLevel1() {
  co_await eng::WaitGame{3};
  Show(tutorialPanel, true);
  Level1TutorialLevel();
}

// A step outside the list is logged and gives null. An entry that exists but is unset gives null
// as well, without a message.
eng::SceneObject* UIManager::TutorialEntry(const std::vector<eng::ObjectRef>& list, const char* field, int step) const {
  if (step < 0 || step >= static_cast<int>(list.size())) {
    eng::Log::Error("UIManager on \"" + Object().Path() + "\": tutorial step " + std::to_string(step) + " has no entry in " +
                    field + " (" + std::to_string(list.size()) + " entries); the step is skipped");
    return nullptr;
  }
  return list[static_cast<size_t>(step)].Get();
}

void UIManager::Level1TutorialLevel() {
  // Past step 0 the first step must not be opened again.
  if (uiCount != 0) return;
  eng::SceneObject* panel = TutorialEntry(tutorialNo, "tutorialNo", 0);
  eng::SceneObject* control = TutorialEntry(uiButton, "uiButton", 0);
  if (!panel || !control) return;
  panel->SetActive(true);
  if (auto* button = control->GetComponent<eng::Button>()) button->interactable = true;
}

// Opens step `count`: shows its panel, makes its control usable, starts the blinking hint and
// closes the panel of the step before. A repeated or earlier number is ignored, while a jump is
// allowed: after step 3, number 5 is taken and 4 is passed over.
void UIManager::NextTurorial(int count) {
  // Noted even when the step is refused below; Resume uses it to tell whether the tutorial is
  // over.
  changeTemp = count;
  if (count > kLastTutorialStep) {
    Show(tutorialPanel, false);
    level1bool = false;
    return;
  }
  if (count <= lockTemp) return;  // steps only move forward
  eng::SceneObject* panel = TutorialEntry(tutorialNo, "tutorialNo", count);
  eng::SceneObject* control = TutorialEntry(uiButton, "uiButton", count);
  if (!panel || !control) return;
  // Moved on only once both entries are found, so a step with a missing entry leaves the present
  // one in place.
  lockTemp = count;
  uiCount = count;
  panel->SetActive(true);
  if (auto* button = control->GetComponent<eng::Button>()) button->interactable = true;
  if (auto* image = control->GetComponent<eng::Image>()) image->raycastTarget = true;
  // Goes by child order: the control's first child is its mark and the panel's third child its
  // hint, so reordering them in the scene breaks the step.
  if (eng::Transform* mark = control->transform().Child(0)) mark->Object().SetActive(true);
  if (eng::Transform* hint = panel->transform().Child(2)) hint->Object().SetActive(true);
  // One blink at a time: the new step's hint takes over from the old one.
  StopSequence(blink_);
  blink_ = StartSequence(BlinkButton());
  // `temp` is the step whose panel is still open: going from 2 to 3 hides panel 2 and its hint.
  if (temp < count) {
    if (eng::SceneObject* previous = TutorialEntry(tutorialNo, "tutorialNo", temp)) {
      previous->SetActive(false);
      if (eng::Transform* hint = previous->transform().Child(2)) hint->Object().SetActive(false);
    }
    temp = count;
  }
}

// Looks up the hint of step uiCount at every tick, and a missing panel, hint or animation just
// leaves that tick without effect.
eng::Sequence UIManager::BlinkButton() {
  for (int tick = 0; tick < kBlinkTicks; ++tick) {
    if (uiCount >= 0 && uiCount < static_cast<int>(tutorialNo.size()))
      if (eng::SceneObject* panel = tutorialNo[static_cast<size_t>(uiCount)].Get())
        if (eng::Transform* hint = panel->transform().Child(2))
          if (auto* animation = hint->Object().GetComponent<eng::OpenCloseAnimation>()) animation->Toggle();
    co_await eng::WaitGame{0.3};
  }
}

// Starts before the mission controller (0), which copies the level number and the player's health at
// its own start, and updates after the player's input state (-50), so "Forward" counts in the frame
// it is read.
REGISTER_COMPONENT(UIManager, -40) {
  // Mission and panels.
  t.Field("gameManager", &UIManager::gameManager);
  t.Field("pausePanel", &UIManager::pausePanel);
  t.Field("levelCompletePanel", &UIManager::levelCompletePanel);
  t.Field("levelFailPanel", &UIManager::levelFailPanel);
  t.Field("gameControlsPanel", &UIManager::gameControlsPanel);
  t.Field("fadePanel", &UIManager::fadePanel);
  t.Field("settingsPanel", &UIManager::settingsPanel);
  t.Field("checkScene", &UIManager::checkScene);
  t.Field("checkSceneUpdate", &UIManager::checkSceneUpdate);
  t.Field("runPlayer", &UIManager::runPlayer);
  t.Field("skipButton", &UIManager::skipButton);
  t.Field("skipBool", &UIManager::skipBool);
  t.Field("aimSensitivity", &UIManager::aimSensitivity);
  // Player state and level counters.
  t.Field("playerHealthText", &UIManager::playerHealthText);
  t.Field("healthOfPlayer", &UIManager::healthOfPlayer);
  // Copied to the player's body once, in OnStart; a later change here does not reach it.
  t.Field("playerDamage", &UIManager::playerDamage);
  t.Field("playerHealth", &UIManager::playerHealth);
  t.Field("fireButton", &UIManager::fireButton);
  t.Field("currentScene", &UIManager::currentScene);
  t.Field("levelCount", &UIManager::levelCount);
  t.Field("nextLevel", &UIManager::nextLevel);
  t.Field("sceneIndex", &UIManager::sceneIndex);
  t.Field("allowNextLevel", &UIManager::allowNextLevel);
  t.Field("allowNextLevelUpdate", &UIManager::allowNextLevelUpdate);
  // Mini-map.
  t.Field("minimapSprites", &UIManager::minimapSprites);
  t.Field("miniMapInt", &UIManager::miniMapInt);
  t.Field("miniMap", &UIManager::miniMap);
  t.Field("minimapScale", &UIManager::minimapScale);
  t.Field("FPSPlayerComponent", &UIManager::FPSPlayerComponent);
  // Timer, score, audio.
  t.Field("timerText", &UIManager::timerText);
  t.Field("watchTime", &UIManager::watchTime);
  t.Field("timer", &UIManager::timer);
  t.Field("minutes", &UIManager::minutes);
  t.Field("seconds", &UIManager::seconds);
  // Replaced in OnStart by the time of the GameManager, when one is found.
  t.Field("gamePlayTime", &UIManager::gamePlayTime);
  t.Field("score", &UIManager::score);
  t.Field("targetScore", &UIManager::targetScore);
  t.Field("scoreText", &UIManager::scoreText);
  t.Field("gameMusic", &UIManager::gameMusic);
  t.Field("musicManager", &UIManager::musicManager);
  t.Field("enviornmentManagement", &UIManager::enviornmentManagement);
  t.Field("buttonSound", &UIManager::buttonSound);
  t.Field("soundManager", &UIManager::soundManager);
  t.Field("uiCount", &UIManager::uiCount);
  // Pop-ups and movement.
  t.Field("taskPopUp", &UIManager::taskPopUp);
  t.Field("emptyPopUp", &UIManager::emptyPopUp);
  t.Field("emptyPopUpText", &UIManager::emptyPopUpText);
  t.Field("levelFailText", &UIManager::levelFailText);
  t.Field("taskToDoText", &UIManager::taskToDoText);
  t.Field("OkButton", &UIManager::OkButton);
  t.Field("nextLevelBtn", &UIManager::nextLevelBtn);
  t.Field("fpsRun", &UIManager::fpsRun);
  t.Field("playerRunning", &UIManager::playerRunning);
  t.Field("toRun", &UIManager::toRun);
  // Overwritten from the player's input at every update, so a value set by hand lasts one frame at
  // most while an InputControl is present.
  t.Field("isRunning", &UIManager::isRunning);
  t.Field("makeRun", &UIManager::makeRun);
  // Mission buttons, effects and cut-scene.
  t.Field("placeBomb", &UIManager::placeBomb);
  t.Field("detonateBombs", &UIManager::detonateBombs);
  t.Field("headShot", &UIManager::headShot);
  t.Field("levelObjs", &UIManager::levelObjs);
  t.Field("cutScene", &UIManager::cutScene);
  t.Field("cutSceneInfo", &UIManager::cutSceneInfo);
  t.Field("cutSceneBorder", &UIManager::cutSceneBorder);
  t.Field("sniperScope", &UIManager::sniperScope);
  t.Field("enable", &UIManager::enable);
  t.Field("levelRewardText", &UIManager::levelRewardText);
  // Tutorial.
  t.Field("currentUiCount", &UIManager::currentUiCount);
  // Entry i is the panel of step i, in the same order as uiButton; a step needs both entries.
  t.Field("tutorialNo", &UIManager::tutorialNo);
  // TutorialKeyHints reads this list by the same index, so reordering it also means reordering
  // that component's keyTexts.
  t.Field("uiButton", &UIManager::uiButton);
  t.Field("Next", &UIManager::Next);
  t.Field("tutorialPanel", &UIManager::tutorialPanel);
  t.Field("level1bool", &UIManager::level1bool);
  t.Field("offBool", &UIManager::offBool);
  t.Field("temp", &UIManager::temp);
  t.Field("lockTemp", &UIManager::lockTemp);
  t.Field("changeTemp", &UIManager::changeTemp);
  t.Field("dummyButton", &UIManager::dummyButton);
  t.Field("moreGamesUrl", &UIManager::moreGamesUrl);

  t.Op("Running", &UIManager::Running);
  t.Op("GameTime", &UIManager::GameTime);
  t.Op("PlayerHealthDamage", &UIManager::PlayerHealthDamage);
  t.Op("MiniMapAppear", &UIManager::MiniMapAppear);
  t.Op("LevelComplete", &UIManager::LevelComplete);
  t.Op("WaitForLevelComplete", &UIManager::WaitForLevelComplete);
  // WaitForLevelComplete starts this one by name, and its argument is the number of coins to pay.
  t.Op("CoinsAnimation", &UIManager::CoinsAnimation);
  // A call by this name carries no reason, unlike LevelFailWith, which is not registered.
  t.Op("LevelFail", &UIManager::LevelFail);
  t.Op("WaitForLevelFail", &UIManager::WaitForLevelFail);
  t.Op("Pause", &UIManager::Pause);
  t.Op("Resume", &UIManager::Resume);
  t.Op("MainMenu", &UIManager::MainMenu);
  t.Op("Replay", &UIManager::Replay);
  t.Op("NextLevel", &UIManager::NextLevel);
  t.Op("More", &UIManager::More);
  t.Op("OKPressed", &UIManager::OKPressed);
  t.Op("Settings", &UIManager::Settings);
  t.Op("Reset", &UIManager::Reset);
  t.Op("EnableScope", &UIManager::EnableScope);
  t.Op("DisableScope", &UIManager::DisableScope);
  t.Op("ChangeFireType", &UIManager::ChangeFireType);
  t.Op("SkipCutScene", &UIManager::SkipCutScene);
  t.Op("AfterCutScene", &UIManager::AfterCutScene);
  t.Op("FadeFirst", &UIManager::FadeFirst);
  t.Op("HeadShotPlay", &UIManager::HeadShotPlay);
  t.Op("HeadShot", &UIManager::HeadShot);
  t.Op("WaitToStartLevel1", &UIManager::WaitToStartLevel1);
  t.Op("Level1TutorialLevel", &UIManager::Level1TutorialLevel);
  t.Op("NextTurorial", &UIManager::NextTurorial);
  t.Op("BlinkButton", &UIManager::BlinkButton);
}
