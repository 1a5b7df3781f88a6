#pragma once

#include "platform/shooter/ShotHit.h"

namespace eng {

/// What a shot meant to the object it struck, as the receiver tells the kit: the shooter's hit feedback
/// is built from it.
struct ShotEffect {
  /// The shot struck something the player aims at and it counted (a live enemy, a target).
  bool struck = false;
  /// The shot killed the enemy or destroyed the target.
  bool killed = false;
  /// The shot struck the enemy's head.
  bool head = false;

  /// Both effects together: what either one reports.
  ShotEffect& operator|=(const ShotEffect& other) {
    struck = struck || other.struck;
    killed = killed || other.killed;
    head = head || other.head;
    return *this;
  }
};

/// What a game component on a shootable object implements to hear of the player's shots. After the
/// kit has handed the damage to an enemy damage component on the struck object (if it has a live one),
/// every component of that object that implements this interface is told, in component order; each
/// decides for itself whether the shot means anything to it, and says what it did.
class HitReceiver {
 public:
  /// The player's shot `hit` struck this component's object; returns what the shot did to it.
  virtual ShotEffect OnShotHit(const ShotHit& hit) = 0;

 protected:
  ~HitReceiver() = default;
};

}  // namespace eng
