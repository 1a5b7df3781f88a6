#pragma once

#include "platform/engine/Component.h"

// The game's ad entry point with fixed placements. Levels and menus call only these statics; they
// reach the ad facade once one is registered, and are dropped silently until then.
class AdsMaster : public eng::Component {
 public:
  // The registered entry point, or empty.
  static eng::Ref<AdsMaster> Instance;

  void OnCreate() override;

  static void ShowInterstitia();
  static void ShowBigBanner();
  static void ShowBanner();
  static void HideAllBanner();
  static void ShowReward();
  static void GiveReward();
};
