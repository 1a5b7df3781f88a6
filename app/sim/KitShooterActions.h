#pragma once

#include "app/sim/ShooterActions.h"
#include "platform/engine/Math.h"

namespace eng {
class Collider;
}

namespace sim {

/// The scenario runner's aim, hit, kill and explode on the real shooter kit of the loaded scene:
///  - aim: the player's look turns so the camera looks straight at the object's aim point (the centre of
///    its own collider, else of its first collider on the characters' layer below it, else its position);
///  - hit: the weapon in hand's hit handling, as if its ray had struck the object's collider on the
///    characters' layer (its own, else the first active one below it), with the given damage or the
///    weapon's own;
///  - kill: such hits, a frame apart, until the enemy damage component on or below the object is dead;
///  - explode: a grenade from the player's thrower, with no fuse and at rest at the object's position,
///    and the frames it takes to enter the triggers there and go off.
class KitShooterActions : public ShooterActions {
 public:
  /// Hits a kill may take before it gives up.
  static constexpr int kMaxKillHits = 200;
  /// Frames an explosion may take to go off.
  static constexpr int kMaxExplodeFrames = 120;

  /// Where aim points at `target`: the centre of its own collider, else of its first collider on the
  /// characters' layer below it, else of its first solid collider below it, else its position.
  static eng::Vec3 AimPoint(const eng::SceneObject& target);

  bool Aim(eng::SceneObject& target, std::string& why) override;
  bool Hit(eng::SceneObject& target, std::optional<double> damage, std::string& why) override;
  bool Kill(eng::SceneObject& target, const std::function<void()>& stepFrame, std::string& why) override;
  bool Explode(eng::SceneObject& target, const std::function<void()>& stepFrame, std::string& why) override;

  /// The collider a hit on `target` strikes: its own on the characters' layer, else the first active one
  /// below it; null when there is none.
  static eng::Collider* ShootableCollider(const eng::SceneObject& target);
};

}  // namespace sim
