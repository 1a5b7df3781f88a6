/*
 * Runs the menu scene by swapping panels behind a fade and by setting the look of each level tile
 * from stored progress. Panel changes go through FadeInOut_Enum, which waits for the cover before
 * it switches objects, while ReserUiAnimationsE runs beside it on matching delays. LoadLevel
 * records the chosen level in levelToload and moves on to the weapon screen; NextBtnClick then
 * shows the loading panel and loads the scene whose index is that number. The static isLS decides
 * which panel the scene opens on, and object references are looked up at each use, so an empty one
 * is skipped.
 */
#include "frontend/MainMenuManager.h"

#include <algorithm>

#include "ads/AdsMaster.h"
#include "economy/CoinsUpdateManager.h"
#include "economy/WeaponsManager.h"
#include "frontend/BG_Changer.h"
#include "frontend/ElementsAnimation.h"
#include "frontend/LoadingBarManager.h"
#include "frontend/SoundManager.h"
#include "mission/LevelContainer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "state/Keys.h"

// Play sets it, and Back(1) and PlayGame clear it. Being static, it outlives the component, so a
// new menu instance reads what the last one left.
bool MainMenuManager::isLS = false;

namespace {

eng::ProgressStore& Store() { return eng::ProgressStore::Get(); }

// Flips the animation instead of setting a state, so a fade needs two calls: one to cover the
// screen and one to uncover it.
void Toggle(const eng::ObjectRef& panel) {
  if (eng::SceneObject* o = panel.Get())
    if (auto* animation = o->GetComponent<eng::OpenCloseAnimation>()) animation->Toggle();
}

void Show(const eng::ObjectRef& object, bool shown) {
  if (eng::SceneObject* o = object.Get()) o->SetActive(shown);
}

ElementsAnimation* ElementsOf(const eng::ObjectRef& panel) {
  eng::SceneObject* o = panel.Get();
  return o ? o->GetComponent<ElementsAnimation>() : nullptr;
}

}  // namespace

// Creates the click sound only when no singleton exists yet; one carried over from an earlier
// scene is kept.
void MainMenuManager::OnCreate() {
  if (!SoundManager::instance && soundManager) GetEngine().Instantiate(soundManager);
}

void MainMenuManager::OnStart() {
  if (isLS) {
    eng::Log::Info("here");
    // The fade swaps the panels after one second and the elements start at 1.5, half a second
    // after their panel is shown.
    FadeInOut(levelSelectionPanel.Get(), true, mainMenuPanel.Get(), false, true);
    StartSequence(EnableLevelSelectionAnimationAfter(1.5));
  } else {
    eng::Log::Info("there");
    FadeInOut(mainMenuPanel.Get(), true, levelSelectionPanel.Get(), false, false);
    Show(loadingPanel, false);
  }
  buttonSound = SoundManager::instance;

  // Starts at index 1, so the tile of level 1 is never locked here. Locking the rest first means
  // the later passes only have to deal with the exceptions.
  for (int k = 1; k < static_cast<int>(levels.size()); ++k) SetTileLook(k, TileLook::Locked);
  unLockedLevels = Store().GetInt(state::keys::LevelsUnlocked, state::defaults::LevelsUnlockedInMenu);
  OpenTiles(unLockedLevels);
  // After the opening above: a level whose one video play is used stays shut even once progress covers it.
  for (int k = 1; k < static_cast<int>(levels.size()); ++k) {
    // Store keys use level numbers, which are one above the tile index: tile 4 reads the keys of
    // level 5.
    const int n = k + 1;
    const int watched = Store().GetInt(state::WatchVideoOnLevelKey(n), state::defaults::Int);
    const int played = Store().GetInt(state::TrialLevelKey(n), state::defaults::Int);
    if (watched == 1 && played == 0) SetTileLook(k, TileLook::OpenedByVideo);
    else if (watched == 1 && played == 1) SetTileLook(k, TileLook::PlayUsed);
  }

  AdsMaster::ShowBanner();
  eng::Log::Error("mainmenu banner");
  if (auto* coins = GetEngine().FindComponent<CoinsUpdateManager>()) coins->UpdateCoins();
}

eng::Sequence MainMenuManager::EnableLevelSelectionAnimationAfter(double seconds) {
  co_await eng::WaitGame{seconds};
  if (ElementsAnimation* elements = ElementsOf(levelSelectionPanel)) elements->EnableAnimation();
}

void MainMenuManager::Click() const {
  if (SoundManager* sound = buttonSound.Get()) sound->ClickSound();
}

void MainMenuManager::SaveMenuLeft() {
  Store().SetInt(state::keys::Menu, 0);
  Store().Save();
}

// Sets button, material and lock icon together so they can't disagree: an open look gives a usable
// button, effect 0 and no lock, the other two looks the reverse.
void MainMenuManager::SetTileLook(int index, TileLook look) {
  if (index < 0 || index >= static_cast<int>(levels.size())) {
    eng::Log::Error("MainMenuManager: no level tile " + std::to_string(index) + " (the menu has " +
                    std::to_string(levels.size()) + " tiles); its look is left as it was");
    return;
  }
  eng::SceneObject* tile = levels[static_cast<size_t>(index)].Get();
  if (!tile) return;
  const bool open = look == TileLook::Open || look == TileLook::OpenedByVideo;
  if (auto* button = tile->GetComponent<eng::Button>()) button->interactable = open;
  if (auto* image = tile->GetComponent<eng::Image>()) image->SetInt("_EffectAmount", open ? 0 : 1);
  if (eng::Transform* lockIcon = tile->transform().Child(0)) lockIcon->Object().SetActive(!open);
  // The badge is only ever hidden here; Locked and Open leave it as it was.
  if (look == TileLook::OpenedByVideo || look == TileLook::PlayUsed)
    if (eng::Transform* videoBadge = tile->transform().Child(1)) videoBadge->Object().SetActive(false);
}

void MainMenuManager::OpenTiles(int count) {
  // Capped by the tiles present: with 10 tiles, a count of 3 opens indices 0 to 2 (levels 1 to 3)
  // and a count of 12 opens all 10. Zero or less opens none.
  const int last = std::min(count, static_cast<int>(levels.size()));
  for (int k = 0; k < last; ++k) SetTileLook(k, TileLook::Open);
}

void MainMenuManager::FadeInOut(eng::SceneObject* panel, bool value, eng::SceneObject* panel2, bool value2,
                                bool isNormalBG) {
  // The raw pointers are wrapped in references because the sequence uses them a second later, when
  // it looks each one up again.
  StartSequence(FadeInOut_Enum(eng::ObjectRef(panel), value, eng::ObjectRef(panel2), value2, isNormalBG));
}

eng::Sequence MainMenuManager::FadeInOut_Enum(eng::ObjectRef panel, bool value, eng::ObjectRef panel2, bool value2,
                                              bool bgValue) {
  Toggle(fadePanel);  // the fade covers the screen
  co_await eng::WaitGame{1};
  Show(panel2, value2);
  if (BG_Changer* background = BG_Changer::instance.Get()) {
    if (bgValue) background->ChangeToNormalBG();
    else background->ChangeToMainMenuBG();
  }
  Show(panel, value);
  Toggle(fadePanel);  // and uncovers it again
  // Both values are read after the wait, so what a caller sets after starting the fade still
  // counts: Back(1) clears isLS only after its FadeInOut call.
  if (Store().GetInt(state::keys::Menu, state::defaults::Int) == 0 && !isLS) StartSequence(EnableConsent());
}

// The two half-second waits add up to the one second FadeInOut_Enum takes before swapping panels.
// The outgoing elements are reset halfway through the covering, and the incoming ones start around
// the swap.
eng::Sequence MainMenuManager::ReserUiAnimationsE(eng::ObjectRef obj1, eng::ObjectRef obj2) {
  co_await eng::WaitGame{0.5};
  if (ElementsAnimation* elements = ElementsOf(obj1)) elements->ResetAnimation();
  co_await eng::WaitGame{0.5};
  if (ElementsAnimation* elements = ElementsOf(obj2)) elements->EnableAnimation();
}

eng::Sequence MainMenuManager::EnableConsent() {
  co_await eng::WaitGame{1};
  Show(consentPopup, true);
}

void MainMenuManager::Play() {
  SaveMenuLeft();
  eng::Log::Info("work");
  Click();
  // With isLS set, the end of this fade doesn't start the consent popup.
  isLS = true;
  FadeInOut(levelSelectionPanel.Get(), true, mainMenuPanel.Get(), false, true);
  StartSequence(ReserUiAnimationsE(mainMenuPanel, levelSelectionPanel));
}

void MainMenuManager::Back(int backNo) {
  Click();
  // Only 1 changes the screen; other numbers just click and save the Menu value.
  if (backNo == 1) {
    FadeInOut(mainMenuPanel.Get(), true, levelSelectionPanel.Get(), false, false);
    StartSequence(ReserUiAnimationsE(levelSelectionPanel, mainMenuPanel));
    isLS = false;
  }
  SaveMenuLeft();
}

void MainMenuManager::Exit() {
  Click();
  Show(popUpPanel, true);
  SaveMenuLeft();
}

// Answers the popup opened by Exit: 2 quits, 1 closes it, and other numbers only click.
void MainMenuManager::PopUp(int count) {
  Click();
  if (count == 2) eng::Application::Quit();
  else if (count == 1) Show(popUpPanel, false);
}

void MainMenuManager::More() {
  Click();
  eng::Application::OpenURL(moreAppsUrl);
  eng::Log::Info("More Apps");
}

void MainMenuManager::RateUs() {
  Click();
  eng::Application::OpenURL(rateUsUrl);
}

void MainMenuManager::PrivacyPolicy() {
  Click();
  eng::Application::OpenURL(privacyPolicyUrl);
}

void MainMenuManager::LoadLevel(int levelNo) {
  // Checked before anything is written, so a bad number leaves the store, the current level and
  // levelToload untouched.
  if (levelNo < 1 || levelNo > state::LevelCount) {
    eng::Log::Error("MainMenuManager: LoadLevel " + std::to_string(levelNo) + " names no level (1 to " +
                    std::to_string(state::LevelCount) + "); nothing is started");
    return;
  }
  // The mark is set on the first start of any level, but OnStart acts on it only where the video
  // was watched as well: there the tile changes from OpenedByVideo to PlayUsed.
  if (Store().GetInt(state::TrialLevelKey(levelNo), state::defaults::Int) == 0)
    Store().SetInt(state::TrialLevelKey(levelNo), 1);
  if (LevelContainer* container = LevelContainer::Instance.Get()) container->currentLevel = levelNo;
  Click();
  levelToload = levelNo;
  PlayGame();
}

void MainMenuManager::PlayGame() {
  Click();
  isLS = false;
  FadeInOut(weaponSelection.Get(), true, levelSelectionPanel.Get(), false, true);
  // The empty second reference makes this a reset only; no elements are animated in.
  StartSequence(ReserUiAnimationsE(levelSelectionPanel, eng::ObjectRef()));
  // The weapon screen is made ready while the fade covers the screen.
  if (auto* shop = GetEngine().FindComponent<WeaponsManager>()) shop->EnableDefaultWeapon();
}

void MainMenuManager::NextBtnClick() { StartSequence(LoadingWait()); }

eng::Sequence MainMenuManager::LoadingWait() {
  Store().SetInt(state::keys::TrialWeaponDone, 1);
  // The weapon screen stays under the fade until the fade covers it, and the loading panel takes its
  // place in the same frame: hidden at once, the screen would go near-black for the whole second.
  Toggle(fadePanel);
  co_await eng::WaitGame{1};
  Show(mainMenuPanel, false);
  Show(weaponSelection, false);
  Toggle(fadePanel);
  // The panel is shown before the bar starts, since being shown empties the bar.
  Show(loadingPanel, true);
  if (eng::SceneObject* panel = loadingPanel.Get())
    if (auto* bar = panel->GetComponent<LoadingBarManager>()) bar->StartFakeLoad();
  // Real time, so this wait doesn't depend on the time scale. With the covering second before it,
  // the load comes about four seconds after the button at normal speed.
  co_await eng::WaitReal{3};
  // The level number doubles as the build index, so level 3 loads scene 3.
  LoadScene(levelToload);
}

// A build index outside the list is reported by the scene manager and loads nothing.
void MainMenuManager::LoadScene(int index) { GetEngine().Scenes().Load(index); }

// Locks the tiles counted as unlocked, except level 1: with unLockedLevels at 4, indices 1 to 3
// are locked. The stored count is not changed.
void MainMenuManager::LockLevels() {
  const int last = std::min(unLockedLevels, static_cast<int>(levels.size()));
  for (int k = 1; k < last; ++k) SetTileLook(k, TileLook::Locked);
}

void MainMenuManager::UnlockLevel_OnRewardedSuccess() {
  // Counts up from the stored value, not the field: a stored 3 becomes 4, and indices 0 to 3 are
  // opened.
  unLockedLevels = Store().GetInt(state::keys::LevelsUnlocked, state::defaults::LevelsUnlockedInMenu) + 1;
  Store().SetInt(state::keys::LevelsUnlocked, unLockedLevels);
  eng::Log::Info("Yahan par: " + std::to_string(unLockedLevels));
  OpenTiles(unLockedLevels);
  if (unLockedLevels == state::LevelCount) Show(showrewardedVideoBtn, false);
}

void MainMenuManager::ShowRewardedVideo() {
  // Starts no video; it hides the button once the stored count has reached LevelCount.
  if (Store().GetInt(state::keys::LevelsUnlocked, state::defaults::LevelsUnlockedInMenu) > state::LevelCount - 1)
    Show(showrewardedVideoBtn, false);
}

// After the click sound (-200), so the singleton is in place when the menu takes it.
REGISTER_COMPONENT(MainMenuManager, 0) {
  t.Field("popUpPanel", &MainMenuManager::popUpPanel);
  t.Field("mainMenuPanel", &MainMenuManager::mainMenuPanel);
  t.Field("levelSelectionPanel", &MainMenuManager::levelSelectionPanel);
  t.Field("loadingPanel", &MainMenuManager::loadingPanel);
  t.Field("weaponSelection", &MainMenuManager::weaponSelection);
  t.Field("levels", &MainMenuManager::levels);
  t.Field("levelToload", &MainMenuManager::levelToload);
  t.Field("unLockedLevels", &MainMenuManager::unLockedLevels);
  t.Field("fadePanel", &MainMenuManager::fadePanel);
  t.Field("buttonSound", &MainMenuManager::buttonSound);
  t.Field("soundManager", &MainMenuManager::soundManager);
  t.Field("consentPopup", &MainMenuManager::consentPopup);
  t.Field("showrewardedVideoBtn", &MainMenuManager::showrewardedVideoBtn);
  t.Field("moreAppsUrl", &MainMenuManager::moreAppsUrl);
  t.Field("rateUsUrl", &MainMenuManager::rateUsUrl);
  t.Field("privacyPolicyUrl", &MainMenuManager::privacyPolicyUrl);
  t.Op("Play", &MainMenuManager::Play);
  t.Op("Back", &MainMenuManager::Back);
  t.Op("Exit", &MainMenuManager::Exit);
  t.Op("PopUp", &MainMenuManager::PopUp);
  t.Op("More", &MainMenuManager::More);
  t.Op("RateUs", &MainMenuManager::RateUs);
  t.Op("PrivacyPolicy", &MainMenuManager::PrivacyPolicy);
  t.Op("LoadLevel", &MainMenuManager::LoadLevel);
  t.Op("PlayGame", &MainMenuManager::PlayGame);
  t.Op("NextBtnClick", &MainMenuManager::NextBtnClick);
  t.Op("LoadScene", &MainMenuManager::LoadScene);
  t.Op("LockLevels", &MainMenuManager::LockLevels);
  t.Op("UnlockLevel_OnRewardedSuccess", &MainMenuManager::UnlockLevel_OnRewardedSuccess);
  t.Op("ShowRewardedVideo", &MainMenuManager::ShowRewardedVideo);
  t.Op("EnableConsent", &MainMenuManager::EnableConsent);
  t.Op("LoadingWait", &MainMenuManager::LoadingWait);
}
