#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

// Pays what the rewarded-video buttons offer: a button names its reward, the dispatcher asks the ad
// plugin for a video, and once the plugin reports the reward earned (on the main thread) it pays the
// reward named last. Its state is static, shared by every copy in every scene.
class RewardedAdsManager : public eng::Component {
 public:
  /// The reward asked for by the last CallReward; read when the reward is paid.
  static std::string RewardName;
  /// The level (1 to 10) chosen for one play.
  static int LevelNo;
  /// Stored by SelectUnlockedJetskiToPlayOnce; nothing reads it.
  static int JetskiNo;

  /// Remembers `name` and asks for a rewarded video that pays it.
  void CallReward(std::string name);
  /// Chooses the level the "LevelPlayedReward" payment opens.
  void SelectUnlockedLevelToPlayOnce(int level);
  /// Stores `jetskiNo`.
  void SelectUnlockedJetskiToPlayOnce(int jetskiNo);
  /// Pays the reward named by RewardName.
  void RewardedVideoComplete();
  /// Adds `coins` to the balance and counts the coin labels up (always in menu mode).
  void AddCoins(int coins, bool mainMenu);
  /// Counts a label up from the balance by `coins` in 20 steps of 0.1 s of real time.
  eng::Sequence CoinsAnimation(bool mainMenu, int coins);

 private:
  void PayDailyRewardCoins();
  void PayLevelPlayedReward();
  void PayWeaponsReward();
};
