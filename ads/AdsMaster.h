#pragma once

#include "platform/engine/Component.h"

// The game's ad entry point with fixed placements (which size, which corner). Levels and menus call
// only these statics; they reach the ad facade once one is registered, and are dropped silently
// until then.
class AdsMaster : public eng::Component {
 public:
  // The registered entry point, or empty.
  static eng::Ref<AdsMaster> Instance;

  void OnCreate() override;

  /// An interstitial.
  static void ShowInterstitia();
  /// The medium rectangle at the top right, in the large slot.
  static void ShowBigBanner();
  /// The menu banner: the standard banner at the top, in the large slot.
  static void ShowBanner();
  /// Both slots hidden at once.
  static void HideAllBanner();
  /// No effect.
  static void ShowReward();
  /// No effect.
  static void GiveReward();
};
