#pragma once

#include "platform/shooter/ShotHit.h"

namespace eng {

/// What a game component on a shootable object implements to hear of the player's shots. After the
/// kit has handed the damage to an enemy damage component on the struck object (if it has a live one),
/// every component of that object that implements this interface is told, in component order; each
/// decides for itself whether the shot means anything to it.
class HitReceiver {
 public:
  /// The player's shot `hit` struck this component's object.
  virtual void OnShotHit(const ShotHit& hit) = 0;

 protected:
  ~HitReceiver() = default;
};

}  // namespace eng
