#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace eng {

class EnemyBrain;
class Rigidbody;
class Transform;

/// An enemy's hit points and death. A hit on an enemy already at 0 or below is ignored as a whole.
/// A game derives from it to add its own reactions (`OnHitTaken`, `OnKilled`); the kit's death
/// handling (brain switched off, the body falling with its parts keeping their tags and colliders)
/// follows the game's reaction to the killing hit.
class EnemyDamage : public Component {
 public:
  float hitPoints = 100;
  /// The enemy's brain; found on its own object or an ancestor when the scene leaves it empty.
  Ref<EnemyBrain> brain;

  /// One hit of `damage` from `attackerPos` along `attackDir`; `hitBody` and `bodyForce` push the falling
  /// body when the hit kills.
  void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos, Transform* attacker,
                   bool isPlayer, bool isExplosion, Rigidbody* hitBody, float bodyForce);
  /// Whether the hit points are gone.
  bool IsDead() const { return hitPoints <= 0; }

 protected:
  /// After a hit has lowered the hit points and left the enemy alive.
  virtual void OnHitTaken() {}
  /// After the killing hit: the hit points are exactly 0. Runs before the kit's death handling.
  virtual void OnKilled() {}
};

}  // namespace eng
