/*
 * Takes hits for an enemy and runs its death once. ApplyDamage alerts the brain, lowers the hit
 * points and ends in either OnHitTaken or OnKilled followed by Die. The hit points themselves are
 * the only record of death, so raising them above 0 makes the enemy take hits again.
 */
#include "platform/shooter/EnemyDamage.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/shooter/EnemyBrain.h"
#include "platform/shooter/FallingBody.h"

namespace eng {

REGISTER_COMPONENT(EnemyDamage, 0) {
  t.Field("hitPoints", &EnemyDamage::hitPoints);
  t.Field("brain", &EnemyDamage::brain);
  t.Field("deathSound", &EnemyDamage::deathSound);
  t.Field("deathVolume", &EnemyDamage::deathVolume);
  t.Field("onDeath", &EnemyDamage::onDeath);
  t.Property("dead", [](const EnemyDamage& d) { return d.IsDead(); });
}

void EnemyDamage::OnCreate() {
  if (!brain) brain = Object().GetComponentInParent<EnemyBrain>();
}

void EnemyDamage::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos, Transform*, bool, bool,
                              Rigidbody* hitBody, float bodyForce) {
  if (IsDead()) return;
  if (EnemyBrain* b = brain.Get()) b->Alert();
  hitPoints -= damage;
  if (!IsDead()) {
    OnHitTaken();
    return;
  }
  // Drops the excess: 20 points hit for 50 would otherwise stay at -30 when OnKilled reads them.
  hitPoints = 0;
  OnKilled();
  Die(attackDir, attackerPos, hitBody, bodyForce);
}

void EnemyDamage::Die(const Vec3& attackDir, const Vec3& attackerPos, Rigidbody* hitBody, float bodyForce) {
  if (EnemyBrain* b = brain.Get()) b->SetEnabled(false);
  if (!deathSound.Empty())
    if (auto* audio = GetEngine().GetSystem<AudioSystem>())
      audio->PlayOneShot({deathSound, transform().Position(), deathVolume, 1, 1, 1, 500});
  onDeath.Invoke();
  if (auto* body = Object().GetComponent<FallingBody>()) body->Fall(attackDir, attackerPos, bodyForce);
  // This push is separate from the fall above and applies even when the object has no FallingBody.
  if (hitBody && hitBody->IsSimulated()) hitBody->AddForce(attackDir * bodyForce, ForceMode::Impulse);
}

}  // namespace eng
