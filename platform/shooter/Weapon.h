#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/shooter/PlayerInputState.h"

namespace eng {

struct RaycastHit;
class WeaponRack;

/// One gun under the weapon rack: whether the player carries it, its zoom, its magazine and reserve
/// (the ammunition readout is `roundsLoaded` / `reserveRounds`), its hitting power and its model.
///
/// While it is in hand it fires on the fire hold or press of its input, at most `fireRate` rounds per
/// second of game time, one round from the magazine per shot; an empty magazine reloads by itself from
/// the reserve, the reload press reloads earlier. A shot is a ray from the player camera along the
/// camera's forward (spread in a cone of `spread` degrees), passing through the player; what it meets
/// gets the rack's impact effect, and an object on the characters' layer is handed the shot (see
/// HandleHit). Every frame the game runs it also casts the aim ray: on an object tagged "Flesh",
/// "DummyTarget" or "Helicopter" the crosshair takes `reticleColor`, and in fire mode 2 the gun sets
/// the fire hold itself after the rack's delay of real time, while any other collider clears it.
class Weapon : public Component {
 public:
  /// The layer whose objects a shot can hurt.
  static constexpr int kCharactersLayer = 13;

  /// The player carries it and can select it.
  bool held = false;
  /// Field of view in degrees while zoomed.
  float zoomFieldOfView = 30;
  int roundsLoaded = 10;
  int reserveRounds = 30;
  int magazineSize = 10;
  float damage = 20;
  /// Rounds per second; 0 or less fires every frame the trigger asks.
  float fireRate = 2;
  /// Half-angle in degrees of the cone the shots scatter in.
  float spread = 0;
  /// Game seconds a reload takes.
  float reloadSeconds = 1.5f;
  /// Push handed with a hit to an enemy's falling body.
  float bodyForce = 2.75f;
  /// The crosshair's colour while the gun points at a target.
  Color reticleColor{0.9f, 0.1f, 0.1f, 1};
  AssetId shotSound;
  float shotVolume = 1;
  AssetId reloadSound;
  /// The visible model in the player's hands (the sniper scope hides it).
  ObjectRef weaponModel;
  /// The input it follows; found on its own object or an ancestor when the scene leaves it empty.
  Ref<PlayerInputState> input;

  void OnCreate() override;
  void OnUpdate() override;

  /// Whether it is in hand and the zoom control is held.
  bool IsZoomed() const;

  /// Fires one round now if it is in hand, loaded, not reloading and its fire rate allows; false if not.
  bool Fire();
  /// Starts a reload from the reserve; false when reloading already, full or without reserve.
  bool Reload();
  /// Whether a reload is under way.
  bool IsReloading() const;
  /// The gun's hit handling for a shot of `shotDamage` along `direction` that met `hit`: the impact
  /// effect, and on the characters' layer, in this order: a live enemy damage component on the struck
  /// object takes the damage directly (as the player's); then every hit receiver on the object hears of it.
  /// When the shot struck a live enemy or a target, the player's body is told what it did (hit, kill, head).
  void HandleHit(const RaycastHit& hit, const Vec3& direction, float shotDamage);

  /// The nearest collider along the ray that is not part of the player, on the default ray layers.
  bool AimRay(const Vec3& origin, const Vec3& direction, RaycastHit& hit) const;
  /// Where shots start: the player camera (the rack's parent when there is no camera).
  Vec3 AimOrigin() const;
  /// Where the gun points: the forward of the weapon object's parent.
  Vec3 AimDirection() const;
  /// Whether the last aim ray met a target.
  bool OnTarget() const { return onTarget_; }
  /// Whether the object's tag is one a gun aims at.
  static bool IsTargetTag(const SceneObject& object);
  /// The rack it belongs to, or null.
  WeaponRack* Rack() const;

 private:
  void CheckAim();
  Vec3 Scatter(const Vec3& direction) const;
  Sequence ReloadAfterDelay();
  Sequence AutoFireAfterDelay(float seconds);

  Ref<WeaponRack> rack_;
  double nextShotTime_ = 0;
  SequenceHandle reload_;
  SequenceHandle autoFire_;
  bool onTarget_ = false;
};

}  // namespace eng
