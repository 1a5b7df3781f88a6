#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/shooter/PlayerInputState.h"

namespace eng {

class Camera;

/// The player's hand grenades, on "FPS Player": each time the grenade control goes down (while the
/// game runs and grenades are left) one copy of the `grenade` template is thrown from in front of the
/// player camera, along its forward with some lift.
class GrenadeThrower : public Component {
 public:
  /// Template whose root carries a Grenade and a rigid body.
  TemplateRef grenade;
  int grenadeCount = 3;
  /// Speed in m/s along the view, and upwards on top of it.
  float throwSpeed = 14;
  float throwLift = 3;
  /// How far in front of the camera the grenade leaves the hand.
  float releaseDistance = 0.7f;
  /// The input it follows; found on its own object or an ancestor when the scene leaves it empty.
  Ref<PlayerInputState> input;
  /// The camera it throws along; the first camera under its object when left empty.
  Ref<Camera> camera;

  void OnCreate() override;
  void OnUpdate() override;

  /// Throws one grenade if any are left; the grenade thrown, or null.
  SceneObject* Throw();
  /// Puts a live grenade at `position` moving at `velocity`, with a fuse of `fuseSeconds` (a negative
  /// value keeps the template's own), as thrown by this player; the count is not touched. Null without a template or when it has no Grenade.
  SceneObject* Release(const Vec3& position, const Vec3& velocity, float fuseSeconds);

 private:
  bool wasHeld_ = false;
};

}  // namespace eng
