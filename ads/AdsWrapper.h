#pragma once

#include <functional>

#include "ads/BrimloAdsManager.h"
#include "platform/engine/Component.h"
#include "state/Keys.h"

namespace eng {
class Text;
}

// The ad facade: a persistent singleton that starts the ad plugin with the stored consent answer,
// shows and hides the two kinds of banner one at a time, remembers which banner is up so it can be
// taken down and put back around an app-open ad, and forwards interstitial and rewarded requests.
class AdsWrapper : public eng::Component {
 public:
  enum class CurrentBanner { Nothing = 0, Smart = 1, Big = 2 };

  /// The key of the stored consent answer.
  static constexpr const char* ConsentValue = state::keys::setConsent;

  /// Status line written by the rewarded test path (optional).
  eng::Ref<eng::Text> _txtStatus;
  /// Whether ShowPreviousCurrentBanner puts the hidden banner back.
  bool RespawnPreviousBanner = false;

  /// The registered facade, or null.
  static AdsWrapper* Instance();

  void OnStart() override;

  /// Clears both slots, then 0.11 s of real time later shows a banner in the standard slot.
  void ShowBanner(BannerSize _adSize, BannerAnchor _adpos);
  /// Clears both slots, then 0.2 s of real time later shows a banner in the large slot.
  void ShowBigBanner(BannerSize _adSize, BannerAnchor _adpos);
  /// Hides the standard slot at once.
  void HideBanner();
  /// Hides the large slot at once.
  void HideBigBanner();
  /// Hides the standard slot at once and the large slot 0.05 s of real time later.
  void HideAllBanner();
  /// Takes down whatever the facade put up and remembers it.
  void HideCurrentBanner();
  /// Puts back what HideCurrentBanner took down, when RespawnPreviousBanner is set.
  void ShowPreviousCurrentBanner();
  /// Asks the ad plugin for an interstitial.
  void ShowInterstitial();
  /// Test path: a rewarded video whose completion only reports to the status line.
  void ShowRewardedAd();
  /// Completion of the test path; also called by the second network for its rewarded video.
  void RewardedAdSuccessCalled();
  /// A rewarded video was asked for and none could be shown.
  void RewardedAdNotAvailable();
  /// The standard banner at the top, through ShowBanner.
  void TestingBannerButton();
  /// The medium rectangle at the top, through ShowBigBanner.
  void TestingBigBannerButton();
  /// The medium rectangle at the top straight into the large slot: no clearing, no delay, no state.
  void ThoraAlagSeCallKAro();
  /// Waits `waitTime` seconds of real time, then runs `_action` once.
  eng::Sequence WaitForSecondsAndExecuteRealTime(float waitTime, std::function<void()> _action);

  /// The banner the facade last put up or took down.
  CurrentBanner Current() const { return _currentBanner; }
  /// The banner HideCurrentBanner took down last.
  CurrentBanner Previous() const { return _previousBanner; }

 private:
  void SetStatus(const char* text);

  static eng::Ref<AdsWrapper> instance;

  CurrentBanner _currentBanner = CurrentBanner::Nothing;
  CurrentBanner _previousBanner = CurrentBanner::Nothing;
  BannerSize _prevoisAdSize;
  BannerAnchor _prevoisAdPos = BannerAnchor::Top;
};
