#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/BrimloAdsManager.h"
#include "platform/engine/Component.h"

// What the simulated ad networks have on screen, for the desktop client to draw as clearly labelled
// test overlays, and the overlays' close and skip buttons for the player and the scenario runner.
// Banners sit in their slot at their size and anchor; interstitials, rewarded videos and app-open
// ads cover the screen with a countdown. Lives on the ad plugin's object.
class AdTestOverlay : public eng::Component {
 public:
  enum class Network { Main, Second };

  /// A banner on screen.
  struct BannerView {
    bool largeSlot = false;  ///< the large slot (else the standard one)
    BannerSize size;         ///< in density-independent pixels, e.g. 320 x 50
    BannerAnchor anchor = BannerAnchor::Top;
    std::string unitId;
    std::string label;  ///< "TEST AD - Banner 320x50"
  };

  /// The full-screen ad on screen.
  struct FullScreenView {
    Network network = Network::Main;
    std::string format;  ///< "interstitial", "rewarded" or "appOpen"
    std::string unitId;  ///< ad unit id, or the second network's placement
    std::string label;   ///< "TEST AD - Rewarded video (test-rewarded-1)"
    double countdown = 0;         ///< seconds until it ends by itself
    bool closeAvailable = false;  ///< CloseAd works (interstitials, app-open ads)
    bool skipAvailable = false;   ///< SkipAd works (rewarded videos: skipping forfeits the reward)
  };

  /// The banners on screen, standard slot first.
  std::vector<BannerView> Banners() const;
  /// The full-screen ad on screen, if any.
  std::optional<FullScreenView> FullScreen() const;

  /// The close button: ends an interstitial or app-open ad now.
  void CloseAd();
  /// The skip button: ends a rewarded video now, without the reward.
  void SkipAd();

 private:
  void End(bool skip);
};
