#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/adnet/MainNetwork.h"

// Banner sizes and anchors go through to the main network unchanged.
using BannerSize = eng::adnet::MainNetwork::BannerSize;
using BannerAnchor = eng::adnet::MainNetwork::BannerAnchor;

// The ad plugin's only door for the game: every operation logs under the plugin's tag and forwards
// to the main network manager, with the second network as the interstitial fallback. Main thread.
class BrimloAdsManager {
 public:
  static constexpr const char* TAG = "Brimlo Plugin:: BrimloAdsManager:: ";
  /// The standard banner.
  static constexpr BannerSize Banner{320, 50};
  /// The medium rectangle.
  static constexpr BannerSize MediumRectangle{300, 250};

  /// The consent flag last passed to InitializeAds.
  static bool m_consent;

  /// Logs TAG followed by `msg`.
  static void log(std::string_view msg);
  /// Starts the main network with the consent answer; `callBack` runs once it has initialised.
  static void InitializeAds(bool consent, std::function<void()> callBack);
  /// A banner in the standard slot.
  static void ShowBannerAd(BannerSize size, BannerAnchor anchor);
  /// Takes the standard slot's banner down.
  static void HideBannerAd();
  /// A banner in the large slot.
  static void ShowRectBanner(BannerSize size, BannerAnchor anchor);
  /// Takes the large slot's banner down.
  static void HideLargeBanner();
  /// The main network's interstitial when one is loaded, else the second network's.
  static void ShowInterstitialAd();
  /// A rewarded video when one is loaded; `callback` runs on the main thread once the reward is earned.
  static void ShowRewardedAd(std::function<void()> callback);
};
