#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/shooter/HitReceiver.h"

namespace eng {
class EnemyBrain;
class Rigidbody;
class Transform;
}  // namespace eng

class UIManager;

// A hit location on one body-part collider of an enemy soldier. It scales the player's damage for
// its part, hands every hit to the enemy's damage component and, when the player's hit from close by
// leaves the enemy dead, plays the head-shot effects of a part that has a head-shot clip: the sound,
// a chance of bullet time, and the level interface's head-shot banner.
class LocationDamage : public eng::Component, public eng::HitReceiver {
 public:
  // Head-shot effects need the shot to come from closer than this.
  static constexpr float kHeadShotRange = 15;

  eng::Ref<eng::EnemyBrain> AIComponent;
  float damageMultiplier = 1;
  float damageForce = 2.75f;
  eng::AssetId headShot;
  bool headShotState = false;
  float sloMoKillChance = 0;
  float sloMoTime = 0.9f;
  // Own transform; set when enabled.
  eng::Transform* myTransform = nullptr;
  eng::Ref<eng::Rigidbody> thisRigidBody;
  eng::Ref<UIManager> uiController;

  void OnEnable() override;
  void OnStart() override;
  void OnCollisionBegin(eng::Collision& collision) override;

  // One hit on this body part.
  void ApplyDamage(float damage, const eng::Vec3& attackDir, const eng::Vec3& attackerPos, eng::Transform* attacker,
                   bool isPlayer, bool isExplosion);

  // A player's shot struck this body part: a hit from the player, unless the enemy is already dead.
  eng::ShotEffect OnShotHit(const eng::ShotHit& hit) override;

 private:
  void PlayHeadShot();
};
