/*
 * Pays out a rewarded video once the ad plugin reports it finished. The request stores a reward
 * name, and the later callback compares that name to choose between coins, the daily gift's coins,
 * a level opened for one play and a lent weapon. Name and level are static, so they outlive the
 * component that took the request; the gift day and the weapon are read from their own scene
 * components at payment time. Coin rewards are saved at once while a separate sequence counts the
 * labels up.
 */
#include "economy/RewardedAdsManager.h"

#include "ads/BrimloAdsManager.h"
#include "economy/CoinsUpdateManager.h"
#include "economy/DailyRewared.h"
#include "economy/WeaponsManager.h"
#include "frontend/MainMenuManager.h"
#include "hud/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Coins.h"
#include "state/Keys.h"

std::string RewardedAdsManager::RewardName;
// 0 is not a level, so a "LevelPlayedReward" payment made before any level was chosen is refused.
int RewardedAdsManager::LevelNo = 0;
int RewardedAdsManager::JetskiNo = 0;

namespace {

constexpr int kVideoCoins = 500;
constexpr int kCountUpSteps = 20;
constexpr double kCountUpStepSeconds = 0.1;  // real time: the level-complete screen is frozen

eng::ProgressStore& Store() { return eng::ProgressStore::Get(); }

// A null object is skipped, so callers can pass the result of Get() straight in.
void Show(eng::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The name has to be stored before the ad is requested, because the callback carries no reward of
// its own and RewardedVideoComplete reads the static.
void RewardedAdsManager::CallReward(std::string name) {
  RewardName = std::move(name);
  eng::Log::Error("yahan");
  // A fresh action per call. The payment runs a frame or more later; should this dispatcher be gone
  // by then, another one in the scene pays.
  BrimloAdsManager::ShowRewardedAd([self = eng::Ref<RewardedAdsManager>(this)] {
    RewardedAdsManager* payer = self.Get();
    // HasCurrent is asked first because the callback may arrive when no engine is current; then
    // there is no scene to search and only the log line below is written.
    if (!payer && eng::Engine::HasCurrent()) payer = eng::Engine::Current().FindComponent<RewardedAdsManager>();
    if (payer) payer->RewardedVideoComplete();
    else eng::Log::Error("RewardedAdsManager: no dispatcher in the scene to pay \"" + RewardName + "\"");
  });
}

void RewardedAdsManager::SelectUnlockedLevelToPlayOnce(int level) { LevelNo = level; }

void RewardedAdsManager::SelectUnlockedJetskiToPlayOnce(int jetskiNo) { JetskiNo = jetskiNo; }

// Names are matched exactly, including case; a name that matches none of these pays nothing and
// logs nothing.
void RewardedAdsManager::RewardedVideoComplete() {
  if (RewardName == "MainMenuCoins") AddCoins(kVideoCoins, false);
  else if (RewardName == "DailyRewardCoins") PayDailyRewardCoins();
  else if (RewardName == "LevelCompleteCoins") AddCoins(kVideoCoins, false);
  else if (RewardName == "LevelPlayedReward") PayLevelPlayedReward();
  else if (RewardName == "WeaponsReward") PayWeaponsReward();
}

// Pays the coins of the day on offer once more. Days count from 1 and Coins from 0, so day 3 pays
// Coins[2]; day 0, the value before any gift, is refused along with days past the end of the list.
void RewardedAdsManager::PayDailyRewardCoins() {
  DailyRewared* daily = GetEngine().FindComponent<DailyRewared>();
  if (!daily) return;
  const int day = daily->rewaredNo;
  if (day < 1 || day > static_cast<int>(daily->Coins.size())) {
    eng::Log::Error("RewardedAdsManager: daily gift day " + std::to_string(day) + " has no entry in Coins (" +
                    std::to_string(daily->Coins.size()) + " entries); nothing is paid");
    return;
  }
  const int amount = daily->Coins[static_cast<size_t>(day - 1)];
  eng::Log::Error("COINS: " + std::to_string(amount));
  AddCoins(amount, false);
  // Hidden only after the payment, so a refused day leaves the button on screen.
  if (eng::Button* button = daily->rewardBtn.Get()) Show(&button->Object(), false);
}

// Without a main menu in the scene nothing is stored either, since the return comes before the key
// is written.
void RewardedAdsManager::PayLevelPlayedReward() {
  MainMenuManager* menu = GetEngine().FindComponent<MainMenuManager>();
  if (!menu) return;
  if (LevelNo < 1 || LevelNo > state::LevelCount) {
    eng::Log::Error("RewardedAdsManager: level " + std::to_string(LevelNo) +
                    " chosen for one play is not a level (1 to 10); nothing is opened");
    return;
  }
  // Tiles count from 0 while levels and their store keys count from 1: level 4 changes tile 3 but
  // writes the key of level 4.
  menu->SetTileLook(LevelNo - 1, MainMenuManager::TileLook::OpenedByVideo);
  Store().SetInt(state::WatchVideoOnLevelKey(LevelNo), 1);
}

// Lends the weapon the shop is showing at payment time, not the one shown when the video was
// requested.
void RewardedAdsManager::PayWeaponsReward() {
  WeaponsManager* shop = GetEngine().FindComponent<WeaponsManager>();
  if (!shop) return;
  const int n = shop->weaponNo;
  if (n < 0 || n >= state::WeaponCount) {
    eng::Log::Error("RewardedAdsManager: weapon " + std::to_string(n) + " on show is not a weapon (0 to " +
                    std::to_string(state::WeaponCount - 1) + "); nothing is lent");
    return;
  }
  // Both keys are needed: the first makes the shop treat the weapon as owned, the second marks it
  // for WeaponsManager::TrailWeaponsAvailibilityCheck to take back.
  Store().SetInt(state::WeaponKey(n), 1);
  Store().SetInt(state::TrialWeaponKey(n), 1);
  // Puts the buttons in the state of an owned weapon by hand, as the shop recomputes them only
  // when the player pages.
  Show(shop->buyBtn.Get(), false);
  if (eng::Image* price = shop->weaponCostImage.Get()) Show(&price->Object(), false);
  Show(shop->nextBtn.Get(), true);
  if (eng::Button* video = shop->rewardedBtn.Get()) Show(&video->Object(), false);
}

void RewardedAdsManager::AddCoins(int coins, bool) {
  // The count-up reads the balance in its first step, which runs before the balance changes below.
  // The coins are saved at once: the count-up only animates the labels.
  StartSequence(CoinsAnimation(true, coins));
  state::EarnCoins(coins);
}

eng::Sequence RewardedAdsManager::CoinsAnimation(bool mainMenu, int coins) {
  int shown = Store().GetInt(state::keys::EarnedCoins, 0);
  // Integer division: 500 coins give steps of 25, and 20 steps add up to 500. The labels land
  // exactly on the new balance when the amount is a multiple of 20.
  const int step = coins / kCountUpSteps;
  for (int i = 0; i < kCountUpSteps; ++i) {
    shown = state::CoinSum(shown, step);
    const std::string text = std::to_string(shown);
    if (mainMenu) {
      // Labels are looked up again in each step, so one that disappears during the two seconds of
      // counting is skipped instead of being used after it is gone.
      if (CoinsUpdateManager* labels = GetEngine().FindComponent<CoinsUpdateManager>())
        for (const eng::Ref<eng::Text>& box : labels->textBoxes)
          if (eng::Text* label = box.Get()) label->text = text;
    } else if (eng::SceneObject* controller = GetEngine().Find("UI Controller")) {
      if (UIManager* ui = controller->GetComponent<UIManager>())
        if (eng::Text* label = ui->levelRewardText.Get()) label->text = text;
    }
    co_await eng::WaitReal{kCountUpStepSeconds};
  }
}

REGISTER_COMPONENT(RewardedAdsManager, 0) {
  t.Property("RewardName", [](const RewardedAdsManager&) { return RewardedAdsManager::RewardName; });
  t.Property("LevelNo", [](const RewardedAdsManager&) { return RewardedAdsManager::LevelNo; });
  t.Op("CallReward", &RewardedAdsManager::CallReward);
  t.Op("SelectUnlockedLevelToPlayOnce", &RewardedAdsManager::SelectUnlockedLevelToPlayOnce);
  t.Op("SelectUnlockedJetskiToPlayOnce", &RewardedAdsManager::SelectUnlockedJetskiToPlayOnce);
  t.Op("RewardedVideoComplete", &RewardedAdsManager::RewardedVideoComplete);
}
