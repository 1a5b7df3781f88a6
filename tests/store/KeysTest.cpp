/*
 * Guards the names under which progress is saved. One test ties constants to their literal text,
 * one builds the per-weapon and per-level keys and compares them with literals, and one opens a
 * new store and checks that none of the listed keys is present. A changed name would leave
 * progress already saved under the old one unread.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/store/ProgressStore.h"
#include "state/Keys.h"

namespace {

// The text is spelled out a second time on purpose: a change to a constant then fails here instead
// of silently starting a new key.
TEST(Keys, NamesMatchTheSavedKeys) {
  const std::vector<std::pair<const char*, const char*>> names = {
      {state::keys::EarnedCoins, "EarnedCoins"},
      {state::keys::LevelsUnlocked, "LevelsUnlocked"},
      {state::keys::TrialWeaponDone, "TrialWeaponDone"},
      {state::keys::Tutorial, "Tutorial"},
      {state::keys::ShootType, "ShootType"},
      {state::keys::Menu, "Menu"},
      {state::keys::GameRated, "GameRated"},
      {state::keys::NextLevelActive, "NextLevelActive"},
      {state::keys::scenecheck, "scenecheck"},
      {state::keys::NewLevel, "NewLevel"},
      {state::keys::checkSceneUpdated, "checkSceneUpdated"},
      {state::keys::nextlevel, "nextlevel"},
      {state::keys::FirstDailyReward, "FirstDailyReward"},
      {state::keys::M_time, "M_time"},
      {state::keys::M_Day, "M_Day"},
      {state::keys::showConsent, "showConsent"},
      {state::keys::setConsent, "setConsent"},
      {state::keys::Coming_From_OtherScene, "Coming_From_OtherScene"},
      {state::keys::ConsentValue, "ConsentValue"},
  };
  // EXPECT_STREQ compares the characters; plain equality on const char* would compare addresses.
  for (const auto& [constant, text] : names) EXPECT_STREQ(constant, text);
}

// A fresh install holds no key at all, so every reader gets its own default; what the game then shows
// (tile 1 open, no coins, day 1 offered, weapon 0 held) is played by the menu scenarios
// cold_start.scn and daily_first_run.scn.
TEST(Keys, AFreshInstallHoldsNoKey) {
  TempDir dir;
  // Declared after dir, so it is destroyed first and the database is closed before dir goes away.
  eng::ProgressStore store;
  ASSERT_TRUE(store.Open(dir.File("progress.db")));
  std::vector<std::string> keys = {
      state::keys::EarnedCoins,      state::keys::LevelsUnlocked,   state::keys::TrialWeaponDone,
      state::keys::Tutorial,         state::keys::ShootType,        state::keys::Menu,
      state::keys::GameRated,        state::keys::NextLevelActive,  state::keys::scenecheck,
      state::keys::NewLevel,         state::keys::checkSceneUpdated, state::keys::nextlevel,
      state::keys::FirstDailyReward, state::keys::M_time,           state::keys::M_Day,
      state::keys::showConsent,      state::keys::setConsent,       state::keys::Coming_From_OtherScene,
      state::keys::ConsentValue,     state::keys::LastCollectedGift, state::keys::M_timeIso};
  // The ranges differ: weapons count from 0, trial weapons from 1, both ending at WeaponCount - 1,
  // while levels run from 1 up to and including LevelCount.
  for (int n = 0; n < state::WeaponCount; ++n) keys.push_back(state::WeaponKey(n));
  for (int n = 1; n < state::WeaponCount; ++n) keys.push_back(state::TrialWeaponKey(n));
  for (int n = 1; n <= state::LevelCount; ++n) {
    keys.push_back(state::WatchVideoOnLevelKey(n));
    keys.push_back(state::TrialLevelKey(n));
  }
  for (const std::string& key : keys) EXPECT_FALSE(store.HasKey(key)) << key;
}

// The two-digit cases show that the number is neither padded nor cut: 7 gives "WatchVideoOnLevel7"
// and 10 gives "WatchVideoOnLevel10".
TEST(Keys, PerItemKeysArePrefixAndPlainDecimal) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {state::WeaponKey(0), "Weapon0"},
      {state::WeaponKey(3), "Weapon3"},
      {state::WeaponKey(7), "Weapon7"},
      {state::TrialWeaponKey(1), "TrialWeapon1"},
      {state::TrialWeaponKey(7), "TrialWeapon7"},
      {state::WatchVideoOnLevelKey(7), "WatchVideoOnLevel7"},
      {state::WatchVideoOnLevelKey(10), "WatchVideoOnLevel10"},
      {state::TrialLevelKey(1), "TrialLevel1"},
      {state::TrialLevelKey(10), "TrialLevel10"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

}  // namespace
