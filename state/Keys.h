#pragma once

#include <string>

// Every key the game keeps in the saved progress store, named once. Components read and write the
// keys directly through eng::ProgressStore; these names and defaults keep them agreeing.
namespace state {

namespace keys {

inline constexpr const char* EarnedCoins = "EarnedCoins";
inline constexpr const char* LevelsUnlocked = "LevelsUnlocked";
inline constexpr const char* TrialWeaponDone = "TrialWeaponDone";
inline constexpr const char* Tutorial = "Tutorial";
inline constexpr const char* ShootType = "ShootType";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* GameRated = "GameRated";
inline constexpr const char* NextLevelActive = "NextLevelActive";
inline constexpr const char* scenecheck = "scenecheck";
inline constexpr const char* NewLevel = "NewLevel";
inline constexpr const char* checkSceneUpdated = "checkSceneUpdated";
inline constexpr const char* nextlevel = "nextlevel";
inline constexpr const char* FirstDailyReward = "FirstDailyReward";
inline constexpr const char* M_time = "M_time";
inline constexpr const char* M_Day = "M_Day";
inline constexpr const char* showConsent = "showConsent";
inline constexpr const char* setConsent = "setConsent";
inline constexpr const char* Coming_From_OtherScene = "Coming_From_OtherScene";
inline constexpr const char* ConsentValue = "ConsentValue";

// Our own keys, beside the ones above.
// The day the daily reward paid last; read back only for its log line.
inline constexpr const char* LastCollectedGift = "LastCollectedGift";
// The moment of "M_time" as culture-independent ISO text ("2026-12-22T10:00:00"), written with it
// and read first: the culture text stops parsing once the device's language changes.
inline constexpr const char* M_timeIso = "M_timeIso";

// Per-item keys: the prefix followed by the item number; use the helpers below to build them.
inline constexpr const char* WeaponPrefix = "Weapon";
inline constexpr const char* TrialWeaponPrefix = "TrialWeapon";
inline constexpr const char* WatchVideoOnLevelPrefix = "WatchVideoOnLevel";
inline constexpr const char* TrialLevelPrefix = "TrialLevel";

}  // namespace keys

// Weapons are numbered 0 to WeaponCount - 1; weapon 0 is the starting weapon and has no trial key.
inline constexpr int WeaponCount = 8;
// Levels are the scene build indices 1 to LevelCount.
inline constexpr int LevelCount = 10;

/// "Weapon" followed by n: 1 when weapon n is held.
std::string WeaponKey(int n);
/// "TrialWeapon" followed by n: 1 when weapon n is held only until the next trial expiry.
std::string TrialWeaponKey(int n);
/// "WatchVideoOnLevel" followed by n: 1 when level n was opened for one play by a rewarded video.
std::string WatchVideoOnLevelKey(int n);
/// "TrialLevel" followed by n: 1 when level n has been started from the menu.
std::string TrialLevelKey(int n);

// What a reader gets when the key is absent. Every int key not listed here reads 0.
namespace defaults {

// The menu opens level 1 on a fresh install; level completion compares against 0.
inline constexpr int LevelsUnlockedInMenu = 1;
inline constexpr int LevelsUnlockedAtLevelCompletion = 0;
inline constexpr int M_Day = 1;
inline constexpr int LastCollectedGift = 1;
inline constexpr int Int = 0;

// "M_time" is absent on a fresh install; readers that parse it fall back to this local date and
// time, written as the culture's general date-time text by the daily reward.
namespace M_time {
inline constexpr int Year = 2019;
inline constexpr int Month = 6;
inline constexpr int Day = 12;
inline constexpr int Hour = 18;
inline constexpr int Minute = 32;
inline constexpr int Second = 0;
}  // namespace M_time

}  // namespace defaults

}  // namespace state
