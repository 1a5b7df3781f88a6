#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/shooter/PlayerInputState.h"

namespace eng {

class Camera;
class WeaponRack;

/// Turns the player's view on "FPS Player" by the look of its input: `lookX` turns its own object
/// about the vertical (yaw), `lookY` tilts the camera (pitch, within the limits; `yAxisInvertMultiplier`
/// flips it). A look unit turns `sensitivity` degrees, times the time scale, so nothing turns while the
/// game is paused; while the weapon in hand is zoomed the turn also shrinks by the zoomed field of
/// view over the normal one, so aiming through the scope is as steady as without it.
class PlayerLook : public Component {
 public:
  /// Degrees per look unit.
  float sensitivity = 1;
  /// Extra factor on the look while the weapon in hand is zoomed (the player's zoomed sensitivity).
  float zoomedSensitivity = 1;
  /// Steepest look down (positive) and up (negative), in degrees.
  float maximumPitch = 80;
  float minimumPitch = -80;
  /// The camera it tilts; the first camera under its object when the scene leaves it empty.
  Ref<Camera> camera;
  /// The weapons whose zoom it allows for; the first rack under its object when left empty.
  Ref<WeaponRack> weapons;
  /// The input it follows; found on its own object or an ancestor when the scene leaves it empty.
  Ref<PlayerInputState> input;

  void OnCreate() override;
  void OnUpdate() override;

  /// The factor the look is scaled by now: sensitivity × time scale, and while zoomed the zoom ratio × `zoomedSensitivity`.
  float TurnFactor() const;
  /// Heading in degrees about the vertical (0 looks along +z, 90 along +x).
  float Yaw() const;
  /// Camera tilt in degrees (positive looks down).
  float Pitch() const;
  /// Turns the view to heading `yaw` and tilt `pitch` (clamped to the limits); returns the pitch set.
  float SetView(float yaw, float pitch);
  /// The heading and tilt (x, y; degrees) at which the camera would look straight at `point`, before
  /// the tilt limits; none when the point is at the camera.
  std::optional<Vec2> ViewTowards(const Vec3& point) const;
  /// Turns the view so the camera looks straight at `point`; false if the tilt limits cut it short.
  bool LookAt(const Vec3& point);
};

}  // namespace eng
