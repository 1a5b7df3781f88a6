#include "platform/shooter/Grenade.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/shooter/EffectLifetime.h"
#include "platform/shooter/EnemyDamage.h"
#include "platform/shooter/PlayerBody.h"

namespace eng {

REGISTER_COMPONENT(Grenade, 0) {
  t.Field("fuseSeconds", &Grenade::fuseSeconds);
  t.Field("blastRadius", &Grenade::blastRadius);
  t.Field("blastDamage", &Grenade::blastDamage);
  t.Field("blastForce", &Grenade::blastForce);
  t.Field("explosionEffect", &Grenade::explosionEffect);
  t.Field("explosionSound", &Grenade::explosionSound);
  t.Field("explosionVolume", &Grenade::explosionVolume);
  t.Property("exploded", [](const Grenade& g) { return g.HasExploded(); });
  t.Op("Explode", &Grenade::Explode);
}

void Grenade::OnStart() {
  // Placed in a scene without a throw, it starts its fuse when the scene does.
  if (!armed_) Arm(fuseSeconds, nullptr);
}

void Grenade::Arm(float seconds, const SceneObject* thrower) {
  fuseSeconds = seconds;
  armedAt_ = Time::GameTime();
  armed_ = true;
  thrower_ = ObjectRef(thrower);
}

void Grenade::OnFixedUpdate() { stepped_ = true; }

void Grenade::OnUpdate() {
  // The physics step follows this object's fixed update, so by now it has seen the grenade where it is.
  if (armed_ && stepped_ && Time::GameTime() - armedAt_ + 1e-9 >= fuseSeconds) Explode();
}

void Grenade::Explode() {
  if (exploded_) return;
  exploded_ = true;
  Engine& engine = GetEngine();
  const Vec3 centre = transform().Position();
  if (explosionEffect)
    if (SceneObject* effect = engine.Instantiate(explosionEffect, centre, Quat(1, 0, 0, 0));
        effect && !effect->GetComponent<EffectLifetime>())
      effect->AddComponent<EffectLifetime>();
  if (!explosionSound.Empty())
    if (AudioSystem* audio = AudioSystem::Current()) audio->PlayClipAtPoint(explosionSound, centre, explosionVolume);

  // Each enemy once, at the distance of its nearest collider, in the order the blast met them.
  std::vector<EnemyDamage*> enemies;
  std::map<EnemyDamage*, float> nearest;
  for (Collider* collider : PhysicsSystem::Of(engine).OverlapSphere(centre, blastRadius)) {
    EnemyDamage* enemy = collider->Object().GetComponentInParent<EnemyDamage>();
    if (!enemy) continue;
    const float distance = glm::distance(centre, collider->transform().TransformPoint(collider->center));
    auto [it, fresh] = nearest.emplace(enemy, distance);
    if (fresh) enemies.push_back(enemy);
    else it->second = std::min(it->second, distance);
  }
  SceneObject* thrower = thrower_.Get();
  Transform* attacker = thrower ? &thrower->transform() : nullptr;
  PlayerBody* player = thrower ? thrower->GetComponentInParent<PlayerBody>() : nullptr;
  for (EnemyDamage* enemy : enemies) {
    if (enemy->IsDestroyed() || enemy->IsDead()) continue;
    const float distance = nearest[enemy];
    const float share = blastRadius > 0 ? std::clamp(1 - distance / blastRadius, 0.0f, 1.0f) : 0.0f;
    Vec3 away = enemy->transform().Position() - centre;
    away = glm::length(away) > 1e-5f ? glm::normalize(away) : Vec3(0, 1, 0);
    enemy->ApplyDamage(blastDamage * share, away, centre, attacker, true, true, nullptr, blastForce);
    // The thrower hears of every enemy the blast reached, as of a shot that struck.
    if (player && share > 0)
      player->ReportTargetHit({enemy->IsDead(), false, true,
                               glm::distance(attacker->Position(), enemy->transform().Position()),
                               enemy->transform().Position()});
  }
  engine.Destroy(&Object());
}

}  // namespace eng
