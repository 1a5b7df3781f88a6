#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

/// A dead enemy's fall, on the enemy's root (its position is the feet). Once started it topples the
/// whole enemy about its feet onto its side in `toppleSeconds`, pushed along the ground by the killing
/// hit and pulled down by the physics world's gravity until it lands on something solid. The body
/// parts move with the root, so they keep their tags and colliders and trigger zones see them pass,
/// for instance a zone at the foot of the tower a sniper falls from.
///
/// The fall is kinematic and cheap: one ray down for the ground and one ahead for walls each fixed
/// step while it moves, none once it lies still. Obstacles lower than `obstacleHeight` (railings,
/// sandbags) do not stop the slide, so a body goes over them.
class FallingBody : public Component {
 public:
  float toppleSeconds = 0.8f;
  /// Speed of the slide in m/s for each unit of body force of the killing hit.
  float pushPerForce = 1;
  /// Fall towards where the killing shot came from instead of along it (a sniper pitching over the
  /// rail in front of him).
  bool towardsAttacker = false;
  /// Slide speed lost per second while on the ground.
  float groundDeceleration = 3;
  float obstacleHeight = 1.2f;
  /// How far the lying body is lifted so it rests on the ground rather than half in it.
  float lieHeight = 0.15f;
  /// Layers the body lands on and is stopped by; by default every layer but "Ignore Raycast" (2) and
  /// the characters (13).
  int groundLayers = ~((1 << 2) | (1 << 13));

  /// Starts the fall of a hit along `attackDir` from `attackerPos` with `bodyForce`.
  void Fall(const Vec3& attackDir, const Vec3& attackerPos, float bodyForce);
  /// Moves the body one fixed step.
  void OnFixedUpdate() override;

  /// Whether the body is still moving.
  bool IsFalling() const { return falling_; }
  /// Whether it has come to rest after a fall.
  bool HasLanded() const { return landed_; }

 private:
  bool falling_ = false;
  bool landed_ = false;
  bool grounded_ = false;
  float elapsed_ = 0;
  Vec3 feet_{0, 0, 0};
  Vec3 velocity_{0, 0, 0};
  Vec3 axis_{1, 0, 0};
  Quat standing_{1, 0, 0, 0};
};

}  // namespace eng
