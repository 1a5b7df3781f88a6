#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace eng {

/// One player shot that struck a collider: what a hit receiver is handed.
struct ShotHit {
  float damage = 0;
  /// Direction the shot travelled (unit length).
  Vec3 direction{0, 0, 1};
  /// Where the shot came from: the player camera's position.
  Vec3 attackerPosition{0, 0, 0};
  /// The weapon object that fired.
  ObjectRef attacker;
  /// Where the ray met the collider.
  Vec3 point{0, 0, 0};
};

}  // namespace eng
