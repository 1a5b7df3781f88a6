#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/PersistentCall.h"
#include "platform/engine/Template.h"

namespace eng {

class EnemyBrain;
class Rigidbody;
class Transform;

/// An enemy's hit points and death. A hit on an enemy already at 0 or below is ignored as a whole.
/// A game derives from it to add its own reactions (`OnHitTaken`, `OnKilled`); the kit's death
/// handling (brain switched off, the body falling with its parts keeping their tags and colliders)
/// follows the game's reaction to the killing hit.
///
/// Every hit that finds the enemy alive makes its brain alert. The killing hit sets the hit points to
/// exactly 0, then: `OnKilled`; the brain is switched off; the death sound plays where the enemy
/// stands; `onDeath` is invoked (scene wiring); the FallingBody on the same object, if any, topples the
/// enemy along the shot; and a simulated `hitBody` is pushed along the shot with `bodyForce`.
class EnemyDamage : public Component {
 public:
  float hitPoints = 100;
  /// The enemy's brain; found on its own object or an ancestor when the scene leaves it empty.
  Ref<EnemyBrain> brain;
  AssetId deathSound;
  float deathVolume = 1;
  /// Scene calls made when the enemy dies, after its brain is switched off.
  PersistentCallList onDeath;

  /// Finds the brain when the scene left it empty.
  void OnCreate() override;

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

 private:
  void Die(const Vec3& attackDir, const Vec3& attackerPos, Rigidbody* hitBody, float bodyForce);
};

}  // namespace eng
