/*
 * Performs a player's shooting moves by calling the kit's components directly, with no input fed.
 * Each action finds the component it needs in the target's engine or below the target, and gives
 * up with a reason in why when there is none. Aim and Hit finish within the current frame, while
 * Kill and Explode call stepFrame so that the game moves on between their checks. Kill is a loop
 * around Hit, which strikes whatever ShootableCollider picks.
 */
#include "app/sim/KitShooterActions.h"

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/shooter/EnemyDamage.h"
#include "platform/shooter/GrenadeThrower.h"
#include "platform/shooter/PlayerLook.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"

namespace sim {
namespace {

std::string Quoted(const eng::SceneObject& o) { return "\"" + o.Path() + "\""; }

// Active colliders in the physics world on or below `target`, its own first.
std::vector<eng::Collider*> SolidCollidersOf(const eng::SceneObject& target) {
  std::vector<eng::Collider*> all;
  target.GetComponentsInChildren(all);
  std::vector<eng::Collider*> solid;
  // Keeps the order of the search, which ShootableCollider and AimPoint rely on when they take the
  // first match.
  for (eng::Collider* c : all)
    if (c->InWorld() && !c->isTrigger) solid.push_back(c);
  return solid;
}

// A collider's center is local to its object: with the object at (10, 0, 0), unturned and
// unscaled, and center (0, 1, 0), the result is (10, 1, 0).
eng::Vec3 CentreOf(const eng::Collider& c) { return c.transform().TransformPoint(c.center); }

eng::WeaponRack* PlayerWeapons(eng::Engine& engine) {
  // The rack the look refers to wins over a search, since a scene may hold other racks.
  if (const eng::PlayerLook* look = engine.FindComponent<eng::PlayerLook>())
    if (eng::WeaponRack* rack = look->weapons.Get()) return rack;
  return engine.FindComponent<eng::WeaponRack>();
}

}  // namespace

eng::Collider* KitShooterActions::ShootableCollider(const eng::SceneObject& target) {
  for (eng::Collider* c : SolidCollidersOf(target))
    if (c->Object().Layer() == eng::Weapon::kCharactersLayer) return c;
  return nullptr;
}

eng::Vec3 KitShooterActions::AimPoint(const eng::SceneObject& target) {
  const std::vector<eng::Collider*> solid = SolidCollidersOf(target);
  // The target's own collider is taken on any layer here, unlike in ShootableCollider.
  for (eng::Collider* c : solid)
    if (&c->Object() == &target) return CentreOf(*c);
  if (eng::Collider* c = ShootableCollider(target)) return CentreOf(*c);
  if (!solid.empty()) return CentreOf(*solid.front());
  return target.transform().Position();
}

bool KitShooterActions::Aim(eng::SceneObject& target, std::string& why) {
  eng::PlayerLook* look = target.GetEngine().FindComponent<eng::PlayerLook>();
  if (!look) {
    why = "no active PlayerLook in the scene to turn towards " + Quoted(target);
    return false;
  }
  if (!look->LookAt(AimPoint(target))) {
    why = Quoted(target) + " lies beyond the look's pitch limits (" + std::to_string(look->minimumPitch) + " to " +
          std::to_string(look->maximumPitch) + " degrees)";
    return false;
  }
  return true;
}

bool KitShooterActions::Hit(eng::SceneObject& target, std::optional<double> damage, std::string& why) {
  eng::WeaponRack* rack = PlayerWeapons(target.GetEngine());
  eng::Weapon* weapon = rack ? rack->CurrentWeapon() : nullptr;
  if (!weapon) {
    why = "no weapon in the player's hands to hit " + Quoted(target) + " with";
    return false;
  }
  eng::Collider* collider = ShootableCollider(target);
  if (!collider) {
    why = Quoted(target) + " has no active collider on layer " + std::to_string(eng::Weapon::kCharactersLayer) +
          " (on it or below it)";
    return false;
  }
  // The hit is filled in by hand with no ray cast, so whatever stands between weapon and target
  // does not stop it.
  eng::RaycastHit hit;
  hit.collider = collider;
  hit.object = &collider->Object();
  hit.point = CentreOf(*collider);
  const eng::Vec3 from = weapon->AimOrigin();
  eng::Vec3 direction = hit.point - from;
  hit.distance = glm::length(direction);
  // An aim origin at the collider's centre gives no direction and would divide by zero, so the
  // weapon's own direction is used.
  direction = hit.distance > 1e-5f ? direction / hit.distance : weapon->AimDirection();
  hit.normal = -direction;
  weapon->HandleHit(hit, direction, damage ? static_cast<float>(*damage) : weapon->damage);
  return true;
}

bool KitShooterActions::Kill(eng::SceneObject& target, const std::function<void()>& stepFrame, std::string& why) {
  eng::EnemyDamage* found = target.GetComponent<eng::EnemyDamage>();
  if (!found) found = target.GetComponentInChildren<eng::EnemyDamage>();
  if (!found) {
    why = Quoted(target) + " has no EnemyDamage (on it or below it)";
    return false;
  }
  // A hit or a frame may destroy the component, so it is looked up through the reference on each
  // pass.
  const eng::Ref<eng::EnemyDamage> enemy(found);
  // Death is checked before the limit and before the next hit: a target already dead takes none,
  // and one that dies on hit 200 still counts.
  for (int hits = 0;; ++hits) {
    const eng::EnemyDamage* e = enemy.Get();
    if (!e) {
      why = "the EnemyDamage of " + Quoted(target) + " was removed before it died";
      return false;
    }
    if (e->IsDead()) return true;
    if (hits == kMaxKillHits) {
      why = Quoted(target) + " still lives after " + std::to_string(kMaxKillHits) + " hits (hitPoints " +
            std::to_string(e->hitPoints) + ")";
      return false;
    }
    if (!Hit(target, std::nullopt, why)) return false;
    stepFrame();
  }
}

bool KitShooterActions::Explode(eng::SceneObject& target, const std::function<void()>& stepFrame, std::string& why) {
  eng::GrenadeThrower* thrower = target.GetEngine().FindComponent<eng::GrenadeThrower>();
  if (!thrower) {
    why = "no active GrenadeThrower in the scene for a grenade at " + Quoted(target);
    return false;
  }
  const eng::ObjectRef grenade(thrower->Release(target.transform().Position(), eng::Vec3(0), 0));
  if (!grenade) {
    why = "the player's grenade template gave no grenade at " + Quoted(target) + " (see the log lines above)";
    return false;
  }
  // The reference turns empty once the grenade is gone, which is what counts as having gone off.
  for (int frame = 0; frame < kMaxExplodeFrames && grenade; ++frame) stepFrame();
  if (grenade) {
    why = "the grenade at " + Quoted(target) + " did not go off within " + std::to_string(kMaxExplodeFrames) +
          " frames (is the game paused?)";
    return false;
  }
  return true;
}

}  // namespace sim
