#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/PersistentCall.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Template.h"

namespace eng {
class Button;
class PlayerBody;
class Text;
class Weapon;
}  // namespace eng

class InputControl;
class TriggerScript;
class UIManager;

// The mission controller of a level, on the scene object "GameManager". It takes the level number
// and shared widgets from the level interface, hands the player the owned weapons, keeps the kill
// count and turns kills, countdowns and mission events into the level's story and its end.
class GameManager : public eng::Component {
 public:
  // A scene event: listeners wired per level scene, run in their wired order.
  using CustomEvent = eng::PersistentCallList;

  // The mission controller of the loaded level.
  static eng::Ref<GameManager> instance;

  eng::Ref<eng::PlayerBody> FPSPlayerComponent;
  eng::Ref<InputControl> InputControlComponent;
  eng::Ref<UIManager> uiController;
  eng::ObjectRef rateUsPanel;
  int range = 0;
  float playerHealth = 0;
  eng::Ref<eng::Text> testText;
  int enemiesToKill = 0;
  int currentlyKilledEnemies = 0;
  eng::Ref<eng::Text> ammoText;
  eng::Ref<eng::Weapon> weaponText;
  // The current weapon's ammunition readout: the kit's weapon carries its own counts.
  eng::Ref<eng::Weapon> bullets;
  int firedBullets = 0;
  int remainingBullets = 0;
  eng::ObjectRef sniperGun;
  eng::ObjectRef gunSlider;
  eng::ObjectRef weaponContainer;
  int Sceneindex = 0;
  float time = 0;
  eng::Ref<eng::Text> taskToDo;
  eng::ObjectRef emptypopUp;
  eng::Ref<eng::Text> emptypopupText;
  eng::ObjectRef helpGuide;
  bool letsTalkBool = true;
  bool failBool = true;
  eng::ObjectRef hostages;
  eng::ObjectRef level3n6Sniper;
  eng::Ref<TriggerScript> trigScriptComponent;
  bool killedSniper = false;
  eng::AssetId playerDieTexture;
  eng::Color painColor{0, 0, 0, 0};
  eng::TemplateRef painfadeObject;
  eng::Ref<eng::Text> buildDestText;
  int destroyedBuildings = 0;
  int buildingDestCount = 0;
  bool level7bool = false;
  bool stopBool = true;
  eng::Ref<eng::Button> dropBomb;
  eng::Ref<eng::Button> blastButton;
  // Level 8: what a placed bomb is copied from; level 5: the bomb itself (an object of the scene).
  eng::TemplateRef bomb;
  std::vector<eng::ObjectRef> bombDropPoint;
  int bombCount = 0;
  bool level8bool = true;
  eng::ObjectRef plantingBomb;
  std::vector<eng::ObjectRef> bombExplosion;
  std::vector<eng::ObjectRef> blastCam;
  std::vector<eng::ObjectRef> destroyedAmmo;
  int radarHealth = 0;
  eng::ObjectRef helicopter;
  eng::ObjectRef heliDestination;
  eng::ObjectRef gameEndCutScene;
  std::vector<eng::ObjectRef> weapons;
  eng::ObjectRef cutScene;
  eng::ObjectRef infoCutScene;
  eng::ObjectRef borderCutscene;
  eng::ObjectRef controlsPanel;
  std::vector<eng::ObjectRef> weaponsToActivate;
  CustomEvent AfterDeathEvents;
  CustomEvent GeneralEscaped;
  bool sniperBool = true;
  float sniperTimer = 80;
  float blastTimer = 170;
  // The game's page in the app store, opened by the rate-us panel's rate button.
  std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.sniper.commando";

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Kill rules and level end.
  void EnemiesKilled();
  void LevelCompleted();
  void LevelFailed();

  // Start-up steps.
  void ActivateWeapons();
  void GameStartTasks();
  void SetSensitivity();

  // The story.
  eng::Sequence TalkingGeneral();
  eng::Sequence Level6End();
  void RateGame(int rateCount);

  // Demolition.
  void PlaceBombHere();
  void DiffuseBomb();
  void DestroyBase();

 private:
  std::string failMessage_;  // the message of the failure under way, for the fail panel
  void KillBySniper();
  void BlastTimer();

  eng::Sequence MidLevelCutScene();
  eng::Sequence AfterHeliDestroy();
  eng::Sequence RateUsAppear();
  // Whether a level-end panel (complete or fail) is up behind the rate-us prompt.
  bool EndPanelShown() const;
  eng::Sequence WaitToEnd();

  eng::Sequence WaitToPlant();
  eng::Sequence Level8Instruction();
  eng::Sequence CloseTimer();
  eng::Sequence ShowBlast(int no);

  // Invokes the briefing's scene event and starts the briefing.
  void Brief();
  void ShowMessage(const std::string& text);
  // A failure's message: the pop-up shows it, and the fail panel says it again.
  void ShowFailMessage(const std::string& text);
  void ReadAmmunition();
  // Levels 3 and 6: the sniper `level3n6Sniper` is dead or gone from the level.
  bool SniperDead() const;
  // The weapon in hand has an empty magazine and nothing in reserve to reload it from.
  bool OutOfRounds() const;
  void UpdateZoom();
  void WatchHelicopter();
  // Level 10: the tenth kill is the helicopter coming down; its flight ends where it was hit.
  void StopHelicopter();
  void PlaceBomb(int dropPoint);
  // Reports the level's required scene objects and references that are missing.
  void CheckLevelReferences() const;
  // The first active kit weapon at or under `root`.
  static eng::Weapon* ActiveWeaponUnder(eng::SceneObject* root);
  // Entry `n` of a list field; an index past its end logs an error and gives null.
  eng::SceneObject* Entry(const std::vector<eng::ObjectRef>& list, const char* field, int n) const;

  eng::ObjectRef fpsWeapons_;
  // Set by the first LevelCompleted: a level is completed at most once.
  bool levelCompleted_ = false;
  // Level 10: the helicopter has been brought down and never takes off again.
  bool helicopterDown_ = false;
};
