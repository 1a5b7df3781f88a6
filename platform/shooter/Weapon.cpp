/*
 * Runs one gun: aiming, firing, reloading and what a shot does to the thing it meets. Each update
 * casts the aim ray first, because in fire mode 2 that can clear the shared fireHold before the
 * trigger is read, then handles reloading, then firing, so a reload begun this frame blocks the
 * shot. Fire spends the round, scatters the aim direction and passes what the ray meets to
 * HandleHit. Reloads and delayed automatic fire run as sequences, and their handles tell whether
 * one is still under way.
 */
#include "platform/shooter/Weapon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/shooter/EnemyBrain.h"
#include "platform/shooter/EnemyDamage.h"
#include "platform/shooter/HitReceiver.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/shooter/WeaponRack.h"

namespace eng {

REGISTER_COMPONENT(Weapon, 0) {
  t.Field("held", &Weapon::held);
  t.Field("zoomFieldOfView", &Weapon::zoomFieldOfView);
  t.Field("roundsLoaded", &Weapon::roundsLoaded);
  t.Field("reserveRounds", &Weapon::reserveRounds);
  t.Field("magazineSize", &Weapon::magazineSize);
  t.Field("damage", &Weapon::damage);
  t.Field("fireRate", &Weapon::fireRate);
  t.Field("spread", &Weapon::spread);
  t.Field("reloadSeconds", &Weapon::reloadSeconds);
  t.Field("bodyForce", &Weapon::bodyForce);
  t.Field("reticleColor", &Weapon::reticleColor);
  t.Field("shotSound", &Weapon::shotSound);
  t.Field("shotVolume", &Weapon::shotVolume);
  t.Field("reloadSound", &Weapon::reloadSound);
  t.Field("weaponModel", &Weapon::weaponModel);
  t.Field("input", &Weapon::input);
  t.Property("zoomed", [](const Weapon& w) { return w.IsZoomed(); });
  t.Property("reloading", [](const Weapon& w) { return w.IsReloading(); });
  t.Property("onTarget", [](const Weapon& w) { return w.OnTarget(); });
  t.Op("Fire", &Weapon::Fire);
  t.Op("Reload", &Weapon::Reload);
}

void Weapon::OnCreate() {
  if (!input) input = Object().GetComponentInParent<PlayerInputState>();
  // A gun without a rack can still fire, but it has no aim check, impact effects or hit reports,
  // since those go through the rack.
  rack_ = Object().GetComponentInParent<WeaponRack>();
}

void Weapon::OnUpdate() {
  // Nothing aims or fires while the game stands still.
  if (Time::TimeScale() <= 0 || Time::DeltaTime() <= 0) return;
  CheckAim();
  PlayerInputState* in = input.Get();
  if (!in) return;
  // With an empty magazine this asks again every frame; Reload turns the repeats down while one is
  // running.
  if (in->reloadPress || (roundsLoaded <= 0 && reserveRounds > 0)) Reload();
  if (in->fireHold || in->firePress) Fire();
}

WeaponRack* Weapon::Rack() const { return rack_.Get(); }

// The rack keeps only the selected gun's object active, so the active check stops the other guns
// from counting as zoomed.
bool Weapon::IsZoomed() const {
  const PlayerInputState* in = input.Get();
  return in && in->zoomHold && IsActiveAndEnabled();
}

bool Weapon::IsReloading() const { return reload_ && GetEngine().Sequences().IsRunning(reload_); }

bool Weapon::Fire() {
  // A frame's clock is a sum of frame lengths: allow for rounding so a rate that fits the frames exactly holds.
  if (!IsActiveAndEnabled() || IsReloading() || roundsLoaded <= 0 || Time::GameTime() + 1e-6 < nextShotTime_)
    return false;
  // The round and the waiting time are spent before the ray is cast, so a miss costs as much as a
  // hit.
  --roundsLoaded;
  // A rate of 4 allows the next shot 0.25 s later. A rate of 0 or less adds no wait and avoids the
  // division.
  nextShotTime_ = Time::GameTime() + (fireRate > 0 ? 1.0 / fireRate : 0.0);
  const Vec3 origin = AimOrigin();
  const Vec3 direction = Scatter(AimDirection());
  if (!shotSound.Empty())
    if (AudioSystem* audio = AudioSystem::Current()) audio->PlayClipAtPoint(shotSound, origin, shotVolume);
  RaycastHit hit;
  if (AimRay(origin, direction, hit)) HandleHit(hit, direction, damage);
  return true;
}

bool Weapon::Reload() {
  if (!IsActiveAndEnabled() || IsReloading() || roundsLoaded >= magazineSize || reserveRounds <= 0) return false;
  if (!reloadSound.Empty())
    if (AudioSystem* audio = AudioSystem::Current()) audio->PlayClipAtPoint(reloadSound, AimOrigin());
  // The counts stay as they are until the wait ends; the stored handle is what makes IsReloading
  // true and holds back Fire meanwhile.
  reload_ = StartSequence(ReloadAfterDelay());
  return true;
}

Sequence Weapon::ReloadAfterDelay() {
  co_await WaitGame{reloadSeconds};
  // Worked out after the wait, from the counts at that moment. With a magazine of 10, 3 loaded and
  // 5 in reserve, 7 are wanted but 5 taken, leaving 8 and 0. The clamp needs a reserve that is not
  // negative.
  const int taken = std::clamp(magazineSize - roundsLoaded, 0, reserveRounds);
  roundsLoaded += taken;
  reserveRounds -= taken;
}

void Weapon::HandleHit(const RaycastHit& hit, const Vec3& direction, float shotDamage) {
  SceneObject* struck = hit.object;
  if (!struck) return;
  // Comes before the layer test so that walls and scenery show an impact too.
  if (WeaponRack* rack = rack_.Get()) rack->LeaveImpact(struck->Tag(), hit.point, hit.normal);
  if (struck->Layer() != kCharactersLayer) return;
  const ShotHit shot{shotDamage, direction, AimOrigin(), ObjectRef(&Object()), hit.point};
  ShotEffect effect;
  // A live enemy's own damage component takes the shot directly; a dead one's brain is switched off.
  if (auto* enemy = struck->GetComponent<EnemyDamage>()) {
    const EnemyBrain* brain = enemy->brain.Get();
    if (brain && brain->Enabled()) {
      // The body of the collider that was struck takes the push, which can be a different one from
      // the object's own; the latter serves when the hit names no collider.
      Rigidbody* body = hit.collider ? hit.collider->AttachedRigidbody() : struck->GetComponent<Rigidbody>();
      enemy->ApplyDamage(shotDamage, direction, shot.attackerPosition, &transform(), true, false, body, bodyForce);
      effect.struck = true;
      // Read after the damage is applied. Only an enemy with its brain still on gets here, so a
      // shot into a dead one is not reported as a kill from this branch.
      effect.killed = enemy->IsDead();
    }
  }
  // Each receiver decides for itself what the shot means; one may remove another, so hold them by handle.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : struck->Components())
    if (!c->IsDestroyed() && dynamic_cast<HitReceiver*>(c.get())) receivers.emplace_back(c.get());
  // The handle is looked up again before each call, so a receiver removed by an earlier one is
  // skipped. Each answer is merged into the effect reported below.
  for (const Ref<Component>& r : receivers)
    if (Component* c = r.Get()) effect |= dynamic_cast<HitReceiver*>(c)->OnShotHit(shot);
  // A hit that neither a live enemy nor a receiver counted is not reported to the player's body.
  if (!effect.struck) return;
  if (WeaponRack* rack = rack_.Get())
    if (PlayerBody* player = rack->Player())
      player->ReportTargetHit(
          {effect.killed, effect.head, false, glm::distance(shot.attackerPosition, hit.point), hit.point});
}

bool Weapon::AimRay(const Vec3& origin, const Vec3& direction, RaycastHit& hit) const {
  auto* physics = GetEngine().GetSystem<PhysicsSystem>();
  if (!physics) return false;
  const WeaponRack* rack = rack_.Get();
  // The nearest hit is nearly always it; only when that is the player (the camera sits inside the
  // player's capsule) are all the hits along the ray needed.
  RaycastHit nearest;
  if (!physics->Raycast(origin, direction, PhysicsSystem::kMaxRayDistance, nearest,
                        PhysicsSystem::kDefaultRaycastLayers))
    return false;
  // Without a rack there is no way to tell what belongs to the player, so the nearest hit stands.
  if (!rack || !rack->IsPartOfPlayer(*nearest.object)) {
    hit = nearest;
    return true;
  }
  // Takes the first hit outside the player, which relies on the hits coming nearest first.
  for (const RaycastHit& h : physics->RaycastAll(origin, direction, PhysicsSystem::kMaxRayDistance,
                                                 PhysicsSystem::kDefaultRaycastLayers)) {
    if (rack && rack->IsPartOfPlayer(*h.object)) continue;
    hit = h;
    return true;
  }
  return false;
}

Vec3 Weapon::AimOrigin() const {
  if (const WeaponRack* rack = rack_.Get())
    if (const Camera* camera = rack->ViewCamera()) return camera->transform().Position();
  const SceneObject* parent = Object().Parent();
  return parent ? parent->transform().Position() : transform().Position();
}

// The position comes from the camera but the direction from the weapon's parent, so turning the
// weapon object itself does not shift the aim while it has a parent.
Vec3 Weapon::AimDirection() const {
  const SceneObject* parent = Object().Parent();
  return parent ? parent->transform().Forward() : transform().Forward();
}

bool Weapon::IsTargetTag(const SceneObject& object) {
  return object.CompareTag("Flesh") || object.CompareTag("DummyTarget") || object.CompareTag("Helicopter");
}

void Weapon::CheckAim() {
  WeaponRack* rack = rack_.Get();
  if (!rack) return;
  RaycastHit hit;
  // Uses the direction without scatter, so the crosshair shows where the gun points, not where the
  // next round lands.
  const bool struck = AimRay(AimOrigin(), AimDirection(), hit);
  onTarget_ = struck && IsTargetTag(*hit.object);
  rack->ShowCrosshair(onTarget_, reticleColor);
  PlayerInputState* in = input.Get();
  if (!in || rack->FireMode() != 2) return;
  if (onTarget_) {
    // One delay at a time: without this test every frame on the target would start another
    // sequence.
    if (!autoFire_ || !GetEngine().Sequences().IsRunning(autoFire_))
      autoFire_ = StartSequence(AutoFireAfterDelay(rack->autoFireDelay));
  } else if (struck) {
    // A ray that meets nothing leaves the fire hold as it was.
    in->fireHold = false;
  }
}

Sequence Weapon::AutoFireAfterDelay(float seconds) {
  co_await WaitReal{seconds};
  // The input is looked up after the wait because it may have gone in the meantime.
  if (PlayerInputState* in = input.Get()) in->fireHold = true;
}

// Adds a point on a disc one unit ahead and square to the aim, with radius tan(spread). At 45
// degrees that radius is 1, and a random value of 0.25 lands at 0.5: a quarter of the shots fall
// within half the radius, which is a quarter of the area.
Vec3 Weapon::Scatter(const Vec3& direction) const {
  if (spread <= 0) return direction;
  // Evenly over the cone's disc: the square root spreads the radius so the middle is not favoured.
  const double radius = std::tan(glm::radians(static_cast<double>(spread))) * std::sqrt(Random::Value());
  const double turn = Random::Value() * 2 * glm::pi<double>();
  const SceneObject* parent = Object().Parent();
  const Transform& basis = parent ? parent->transform() : transform();
  const Vec3 offset = basis.Right() * static_cast<float>(radius * std::cos(turn)) +
                      basis.Up() * static_cast<float>(radius * std::sin(turn));
  // The offset lengthens the vector, and hit receivers expect a unit direction.
  return glm::normalize(direction + offset);
}

}  // namespace eng
