#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/store/ProgressStore.h"
#include "state/Keys.h"

namespace {

struct IntDefault {
  const char* key;
  int readerDefault;
  int expected;
};

// A fresh install, read the way each reader reads it.
const std::vector<IntDefault> kFreshInstall = {
    {"EarnedCoins", state::defaults::Int, 0},
    {"LevelsUnlocked", state::defaults::LevelsUnlockedInMenu, 1},
    {"LevelsUnlocked", state::defaults::LevelsUnlockedAtLevelCompletion, 0},
    {"TrialWeaponDone", state::defaults::Int, 0},
    {"Tutorial", state::defaults::Int, 0},
    {"ShootType", state::defaults::Int, 0},
    {"Menu", state::defaults::Int, 0},
    {"GameRated", state::defaults::Int, 0},
    {"NextLevelActive", state::defaults::Int, 0},
    {"scenecheck", state::defaults::Int, 0},
    {"NewLevel", state::defaults::Int, 0},
    {"checkSceneUpdated", state::defaults::Int, 0},
    {"nextlevel", state::defaults::Int, 0},
    {"FirstDailyReward", state::defaults::Int, 0},
    {"M_Day", state::defaults::M_Day, 1},
    {"showConsent", state::defaults::Int, 0},
    {"setConsent", state::defaults::Int, 0},
    {"Coming_From_OtherScene", state::defaults::Int, 0},
    {"ConsentValue", state::defaults::Int, 0},
};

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
  for (const auto& [constant, text] : names) EXPECT_STREQ(constant, text);
}

TEST(Keys, FreshInstallReadsTheDefaults) {
  TempDir dir;
  eng::ProgressStore store;
  ASSERT_TRUE(store.Open(dir.File("progress.db")));

  for (const IntDefault& row : kFreshInstall)
    EXPECT_EQ(store.GetInt(row.key, row.readerDefault), row.expected)
        << row.key << " read with default " << row.readerDefault;
  for (int n = 0; n < state::WeaponCount; ++n) EXPECT_EQ(store.GetInt(state::WeaponKey(n)), 0) << n;
  for (int n = 1; n < state::WeaponCount; ++n) EXPECT_EQ(store.GetInt(state::TrialWeaponKey(n)), 0) << n;
  for (int n = 1; n <= state::LevelCount; ++n) {
    EXPECT_EQ(store.GetInt(state::WatchVideoOnLevelKey(n)), 0) << n;
    EXPECT_EQ(store.GetInt(state::TrialLevelKey(n)), 0) << n;
  }
  EXPECT_FALSE(store.HasKey(state::keys::M_time));
}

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
