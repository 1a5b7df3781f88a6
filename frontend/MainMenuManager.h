#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Template.h"

class SoundManager;

// The menu scene's controller on the menu root: main menu, level selection with one tile per level,
// the weapon screen and the loading screen, every screen change behind the full-screen fade. It is
// created only when the opening overlay shows the menu root.
class MainMenuManager : public eng::Component {
 public:
  // How a level tile looks; each look sets the tile's button, lock icon, video badge and material.
  enum class TileLook { Locked, Open, OpenedByVideo, PlayUsed };

  // True: the next time the menu scene starts it opens on the level selection and the opening
  // overlay gets out of the way at once. Lives for the whole run and is not stored.
  static bool isLS;

  eng::ObjectRef popUpPanel;
  eng::ObjectRef mainMenuPanel;
  eng::ObjectRef levelSelectionPanel;
  eng::ObjectRef loadingPanel;
  eng::ObjectRef weaponSelection;
  // Element k is the tile of level k + 1: a button and an image whose material has "_EffectAmount",
  // the lock icon as first child and the video badge as second child.
  std::vector<eng::ObjectRef> levels;
  int levelToload = 0;
  int unLockedLevels = 0;
  eng::ObjectRef fadePanel;
  eng::Ref<SoundManager> buttonSound;
  eng::TemplateRef soundManager;
  eng::ObjectRef consentPopup;
  eng::ObjectRef showrewardedVideoBtn;
  // The three pages the menu opens in the browser.
  std::string moreAppsUrl;
  std::string rateUsUrl;
  std::string privacyPolicyUrl;

  void OnCreate() override;
  void OnStart() override;

  void Play();
  void Back(int backNo);
  void Exit();
  void PopUp(int count);
  void More();
  void RateUs();
  void PrivacyPolicy();
  void LoadLevel(int levelNo);
  void PlayGame();
  void NextBtnClick();
  void FadeInOut(eng::SceneObject* panel, bool value, eng::SceneObject* panel2, bool value2, bool isNormalBG);
  void LoadScene(int index);
  void LockLevels();
  void UnlockLevel_OnRewardedSuccess();
  void ShowRewardedVideo();

  // Gives the tile `levels`[index] a look; an index outside the tiles logs an error and changes nothing.
  void SetTileLook(int index, TileLook look);

  eng::Sequence FadeInOut_Enum(eng::ObjectRef panel, bool value, eng::ObjectRef panel2, bool value2, bool bgValue);
  eng::Sequence ReserUiAnimationsE(eng::ObjectRef obj1, eng::ObjectRef obj2);
  eng::Sequence EnableConsent();
  eng::Sequence LoadingWait();

 private:
  eng::Sequence EnableLevelSelectionAnimationAfter(double seconds);
  void Click() const;
  void OpenTiles(int count);
  static void SaveMenuLeft();
};
