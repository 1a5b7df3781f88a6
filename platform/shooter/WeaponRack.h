#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/shooter/PlayerInputState.h"

namespace eng {

class Camera;
class Image;
class PlayerBody;
class SceneObject;
class Weapon;

/// The weapons in the player's hands, on "FPS Weapons": its direct children that carry a Weapon,
/// numbered in child order when the rack is created. Only the current weapon's object is active, and
/// only a held weapon can be current: when the current one is not held (at start, or once it is taken
/// away) the rack moves on to the next held one, and with none held it shows none (`currentWeapon` -1).
///
/// The rack also holds what its guns share: the player camera they aim with (its nearest ancestor
/// camera), whose field of view it sets each frame to the zoom of the weapon in hand or back to the
/// camera's own; the crosshair image they colour; the saved key of the fire mode; and the impact
/// effects left where shots strike, picked by the tag of the struck object.
class WeaponRack : public Component {
 public:
  /// Number of the weapon in hand, -1 for none.
  int currentWeapon = 0;
  /// The input whose select-next and select-previous presses switch weapons; found on its own object
  /// or an ancestor when the scene leaves it empty.
  Ref<PlayerInputState> input;
  /// The crosshair on the interface; it shows `crosshairColor`, or the weapon's reticle colour while
  /// the weapon points at a target.
  Ref<Image> crosshair;
  Color crosshairColor{1, 1, 1, 0.87f};
  /// Size of the crosshair drawn over the world, as a factor of its normal size.
  float crosshairScale = 1;
  /// Saved key of the fire mode: 2 lets the weapon fire by itself at targets, anything else is 1 (the
  /// fire button only).
  std::string fireModeKey = "ShootType";
  /// Real seconds a weapon in fire mode 2 points at a target before it opens fire.
  float autoFireDelay = 0.5f;
  /// Impact effects by the struck object's tag; `defaultImpact` for any other surface. Each copy is
  /// removed after a while (its own EffectLifetime, or `impactSeconds`).
  TemplateRef fleshImpact;
  TemplateRef dummyTargetImpact;
  TemplateRef helicopterImpact;
  TemplateRef defaultImpact;
  float impactSeconds = 1.5f;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  /// Takes weapon `index` in hand if it is held; an index outside the rack is an error and changes nothing.
  bool SelectWeapon(int index);
  /// Takes the next held weapon in hand, after the last coming back to the first.
  void SelectNext();
  /// Takes the previous held weapon in hand, before the first coming back to the last.
  void SelectPrevious();

  /// The weapon in hand, or null.
  Weapon* CurrentWeapon() const { return WeaponAt(currentWeapon); }
  /// Weapon `index`, or null outside the rack.
  Weapon* WeaponAt(int index) const;
  int WeaponCount() const { return static_cast<int>(weapons_.size()); }

  /// The player camera the guns aim with, or null.
  Camera* ViewCamera() const;
  /// The camera's field of view when no weapon is zoomed.
  float NormalFieldOfView() const { return normalFieldOfView_; }
  /// The player: the nearest ancestor carrying a PlayerBody, or null.
  PlayerBody* Player() const;
  /// The fire mode from the saved store: 2, or 1 for any other value.
  int FireMode() const;
  /// Whether `object` is the player or part of it (shots and aim rays pass through the player).
  bool IsPartOfPlayer(const SceneObject& object) const;
  /// Colours the crosshair: the reticle colour while on target, else its normal colour.
  void ShowCrosshair(bool onTarget, const Color& reticle);
  /// The colour the crosshair shows now.
  Color CrosshairColorNow() const { return crosshairNow_; }
  /// Leaves the impact effect for a surface with `tag` at `point`, facing along `normal`.
  void LeaveImpact(const std::string& tag, const Vec3& point, const Vec3& normal);

 private:
  bool IsHeld(int index) const;
  /// The first held weapon stepping from `from` by `step` (wrapping, `from` itself last); -1 if none.
  int NextHeld(int from, int step) const;
  /// Makes the current weapon a held one and shows only it.
  void Refresh();
  void Show(int index);
  void ApplyZoom();

  std::vector<Ref<Weapon>> weapons_;
  Ref<Camera> camera_;
  float normalFieldOfView_ = 60;
  Color crosshairNow_{1, 1, 1, 0.87f};
};

}  // namespace eng
