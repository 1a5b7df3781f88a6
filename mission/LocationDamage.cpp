#include "mission/LocationDamage.h"

#include <glm/geometric.hpp>

#include "hud/UIManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/shooter/EnemyBrain.h"
#include "platform/shooter/EnemyDamage.h"
#include "platform/shooter/PlayerBody.h"

void LocationDamage::OnEnable() {
  myTransform = &transform();
  headShotState = false;
  thisRigidBody = Object().GetComponent<eng::Rigidbody>();
}

void LocationDamage::OnStart() {
  eng::SceneObject* ui = GetEngine().Find("UI Controller");
  uiController = ui ? ui->GetComponent<UIManager>() : nullptr;
}

void LocationDamage::OnCollisionBegin(eng::Collision& collision) {
  const eng::EnemyBrain* brain = AIComponent.Get();
  if (!brain || !brain->Enabled() || !collision.collider) return;
  const auto* other = collision.collider->Object().GetComponent<LocationDamage>();
  const eng::EnemyBrain* otherBrain = other ? other->AIComponent.Get() : nullptr;
  if (!otherBrain || otherBrain->Enabled()) return;
  // A dead enemy's body part: the living one walks through it from now on.
  if (auto* own = Object().GetComponent<eng::Collider>())
    eng::PhysicsSystem::Of(GetEngine()).IgnoreCollision(*collision.collider, *own);
}

void LocationDamage::ApplyDamage(float damage, const eng::Vec3& attackDir, const eng::Vec3& attackerPos,
                                 eng::Transform* attacker, bool isPlayer, bool isExplosion) {
  const eng::EnemyBrain* brain = AIComponent.Get();
  eng::EnemyDamage* enemy = brain ? brain->Damage() : nullptr;
  if (!enemy) {
    eng::Log::Error(
        "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script component, "
        "please set reference in inspector.");
    return;
  }
  eng::Rigidbody* body = thisRigidBody.Get();
  // A blast hurts the whole body alike: only the player's bullets find the weak spots.
  if (!isPlayer || isExplosion) {
    enemy->ApplyDamage(damage, attackDir, attackerPos, attacker, isPlayer, isExplosion, body, damageForce);
    return;
  }
  // Only the hit that kills plays the effects: a hit on an enemy already dead changes nothing.
  const bool wasAlive = !enemy->IsDead();
  enemy->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true, false, body, damageForce);
  if (!headShot.Empty() && !headShotState && wasAlive && enemy->IsDead() &&
      glm::distance(myTransform ? myTransform->Position() : transform().Position(), attackerPos) < kHeadShotRange)
    PlayHeadShot();
}

void LocationDamage::PlayHeadShot() {
  if (auto* audio = GetEngine().GetSystem<eng::AudioSystem>())
    audio->PlayOneShot({headShot, transform().Position(), 0.6f, 0, 1, 1, 500});
  // The draw is in (0, 1], so a chance of 0 never slows the game and a chance of 1 always does.
  const double draw = 1 - eng::Random::Value();
  if (sloMoKillChance >= draw)
    if (eng::PlayerBody* player = AIComponent ? AIComponent->Player() : nullptr)
      player->StartSequence(player->BulletTime(sloMoTime));
  headShotState = true;
  if (UIManager* ui = uiController.Get()) ui->HeadShotPlay();
}

eng::ShotEffect LocationDamage::OnShotHit(const eng::ShotHit& hit) {
  // A body part without its enemy still reaches ApplyDamage, which reports the missing reference.
  const eng::EnemyBrain* brain = AIComponent.Get();
  if (brain && !brain->Enabled()) return {};
  const eng::EnemyDamage* enemy = brain ? brain->Damage() : nullptr;
  const bool wasAlive = enemy && !enemy->IsDead();
  eng::SceneObject* weapon = hit.attacker.Get();
  ApplyDamage(hit.damage, hit.direction, hit.attackerPosition, weapon ? &weapon->transform() : nullptr, true, false);
  // The part that can play the head-shot effects is the head, whatever the distance.
  if (!wasAlive) return {};
  return {true, enemy->IsDead(), !headShot.Empty()};
}

REGISTER_COMPONENT(LocationDamage, 0) {
  t.Field("AIComponent", &LocationDamage::AIComponent);
  t.Field("damageMultiplier", &LocationDamage::damageMultiplier);
  t.Field("damageForce", &LocationDamage::damageForce);
  t.Field("headShot", &LocationDamage::headShot);
  t.Field("headShotState", &LocationDamage::headShotState);
  t.Field("sloMoKillChance", &LocationDamage::sloMoKillChance);
  t.Field("sloMoTime", &LocationDamage::sloMoTime);
  t.Field("uiController", &LocationDamage::uiController);
  t.Property("thisRigidBody", [](const LocationDamage& l) { return eng::Ref<eng::Component>(l.thisRigidBody.Get()); });
}
