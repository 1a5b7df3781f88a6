#pragma once

#include "platform/engine/Math.h"

namespace eng {

/// One hit of the player's on an enemy or a target, by a shot or a grenade.
struct TargetHitReport {
  /// It killed the enemy or destroyed the target.
  bool kill = false;
  /// A shot on the enemy's head.
  bool head = false;
  /// A grenade's blast rather than a shot.
  bool explosion = false;
  /// From the player's eyes (or the blast's centre) to where it struck, in world units.
  float distance = 0;
  /// Where it struck.
  Vec3 point{0, 0, 0};
};

/// One hit the player took.
struct PlayerHitReport {
  /// Hit points lost.
  float damage = 0;
  /// Whether the attacker's position is known (`from` is meaningful).
  bool hasSource = false;
  /// Where the hit came from.
  Vec3 from{0, 0, 0};
};

/// What an interface implements to show the player's combat as it happens (hit markers, the kill
/// sound, the damage direction). The implementer must be a component; the player's body holds it by
/// handle, so a listener that is gone is simply not told.
class CombatFeedbackListener {
 public:
  /// The player hit an enemy or a target.
  virtual void OnTargetHit(const TargetHitReport& report) = 0;
  /// The player was hit (after its hit points went down).
  virtual void OnPlayerHit(const PlayerHitReport& report) = 0;

 protected:
  ~CombatFeedbackListener() = default;
};

}  // namespace eng
