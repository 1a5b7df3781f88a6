#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Template.h"
#include "platform/shooter/PlayerDamageListener.h"

namespace eng {
class Text;
class Image;
class Button;
class Slider;
class MapController;
class PlayerBody;
class Walker;
}  // namespace eng

class GameManager;
class MusicManager;
class SoundManager;
class InputControl;

// The level's interface controller on "UI Controller": heads-up display, every panel of the level,
// the scope overlay, the mini-map switch and the first level's tutorial. It starts before the
// mission controller, which copies the level number, the player's health and shared widgets from it,
// and it is the player's damage listener: every hit the player takes costs `playerDamage`.
class UIManager : public eng::Component, public eng::PlayerDamageListener {
 public:
  // Mission and panels.
  eng::Ref<GameManager> gameManager;
  eng::ObjectRef pausePanel;
  eng::ObjectRef levelCompletePanel;
  eng::ObjectRef levelFailPanel;
  eng::ObjectRef gameControlsPanel;
  eng::ObjectRef fadePanel;
  eng::ObjectRef settingsPanel;
  int checkScene = 0;
  int checkSceneUpdate = 0;
  eng::Ref<eng::Image> runPlayer;
  eng::ObjectRef skipButton;
  bool skipBool = false;
  eng::Ref<eng::Slider> aimSensitivity;

  // Player state and level counters.
  eng::Ref<eng::Text> playerHealthText;
  float healthOfPlayer = 0;
  float playerDamage = 5;
  eng::Ref<eng::Image> playerHealth;
  eng::ObjectRef fireButton;
  int currentScene = -1;  // build index of the scene that was active when this level started
  int levelCount = 0;
  int nextLevel = 0;
  int sceneIndex = 0;
  int allowNextLevel = 0;
  int allowNextLevelUpdate = 0;

  // Mini-map.
  std::vector<eng::Ref<eng::Image>> minimapSprites;
  int miniMapInt = 0;
  eng::Ref<eng::MapController> miniMap;
  float minimapScale = 0;
  eng::Ref<eng::PlayerBody> FPSPlayerComponent;

  // Timer, score, audio.
  eng::Ref<eng::Text> timerText;
  bool watchTime = false;
  float timer = 0;
  float minutes = 0;
  float seconds = 0;
  float gamePlayTime = 0;
  int score = 0;
  int targetScore = 0;
  eng::Ref<eng::Text> scoreText;
  eng::Ref<MusicManager> gameMusic;
  eng::TemplateRef musicManager;
  eng::TemplateRef enviornmentManagement;
  eng::Ref<SoundManager> buttonSound;
  eng::TemplateRef soundManager;
  int uiCount = 0;

  // Pop-ups and movement.
  eng::ObjectRef taskPopUp;
  eng::ObjectRef emptyPopUp;
  eng::Ref<eng::Text> emptyPopUpText;
  /// The fail panel's line that says why the mission was lost.
  eng::Ref<eng::Text> levelFailText;
  eng::Ref<eng::Text> taskToDoText;
  eng::Ref<eng::Button> OkButton;
  eng::Ref<eng::Button> nextLevelBtn;
  eng::Ref<eng::Walker> fpsRun;
  float playerRunning = 0;
  eng::Ref<InputControl> toRun;
  bool isRunning = false;
  float makeRun = 0;

  // Mission buttons, effects and cut-scene.
  eng::Ref<eng::Button> placeBomb;
  eng::Ref<eng::Button> detonateBombs;
  eng::ObjectRef headShot;
  std::vector<eng::ObjectRef> levelObjs;
  eng::ObjectRef cutScene;
  eng::ObjectRef cutSceneInfo;
  eng::ObjectRef cutSceneBorder;
  eng::ObjectRef sniperScope;
  bool enable = true;
  eng::Ref<eng::Text> levelRewardText;

  // Tutorial.
  int currentUiCount = 0;
  std::vector<eng::ObjectRef> tutorialNo;
  std::vector<eng::ObjectRef> uiButton;
  eng::Ref<eng::Button> Next;
  eng::ObjectRef tutorialPanel;
  bool level1bool = true;
  bool offBool = true;
  int temp = 0;
  int lockTemp = 0;
  int changeTemp = 0;
  eng::ObjectRef dummyButton;

  // The developer's page in the app store, opened by the more-games button.
  std::string moreGamesUrl = "https://play.google.com/store/apps/developer?id=Sniper+Mission+Games";

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  // The player's body reports each hit here; the health bar follows it.
  void OnPlayerDamaged(eng::PlayerBody& player, float damage) override;

  // Heads-up display.
  void Running();
  void GameTime();
  void PlayerHealthDamage();
  void MiniMapAppear(int appear);

  // Level end, pause and navigation.
  void LevelComplete();
  eng::Sequence WaitForLevelComplete();
  eng::Sequence CoinsAnimation(int Coins);
  void LevelFail();
  /// LevelFail, with the reason the fail panel gives (the first reason given wins; none keeps the
  /// panel's own text).
  void LevelFailWith(const std::string& reason);
  eng::Sequence WaitForLevelFail();
  void Pause();
  void Resume();
  void MainMenu();
  void Replay();
  void NextLevel();
  void More();
  void OKPressed();
  void Settings(int settingsCount);
  void Reset();

  // Scope, fire mode, cut-scene and tutorial.
  void EnableScope();
  void DisableScope();
  void ChangeFireType(int fireType);
  void SkipCutScene();
  eng::Sequence AfterCutScene();
  eng::Sequence FadeFirst();
  void HeadShotPlay();
  eng::Sequence HeadShot();
  eng::Sequence WaitToStartLevel1();
  void Level1TutorialLevel();
  void NextTurorial(int count);
  eng::Sequence BlinkButton();

 private:
  std::string failReason_;  // why the level was lost, for the fail panel
  void Click();
  // Level 1 only: the first close of the settings panel starts the general's briefing.
  void StartBriefingOnFirstSettingsClose();
  // The current weapon's object when it is a sniper rifle, with its visible model; null otherwise.
  eng::SceneObject* SniperInHand(eng::SceneObject*& model) const;
  // Entry `step` of a tutorial list; logs an error and returns null when the scene has no such entry.
  eng::SceneObject* TutorialEntry(const std::vector<eng::ObjectRef>& list, const char* field, int step) const;

  eng::SequenceHandle blink_;
  // A level fails once: more hits at low health, or a mission failure on top, add no second panel and ads.
  bool levelFailing_ = false;
};
