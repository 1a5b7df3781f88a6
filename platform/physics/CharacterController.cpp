#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/PhysicsSystem.h"

namespace eng {

ColliderShape CharacterController::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.axis = 1;
  s.center = center;
  return s;
}

float CharacterController::WalkableNormalY() const {
  return std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
}

Vec3 CharacterController::Slide(Vec3 position, Vec3 motion, bool horizontal, unsigned& touched) const {
  const PhysicsSystem& physics = PhysicsSystem::Of(GetEngine());
  const float walkable = WalkableNormalY();
  // A few bounces are enough for a corner; more only jitters.
  for (int bounce = 0; bounce < 4; ++bounce) {
    const float length = glm::length(motion);
    if (length < 1e-6f) break;
    Vec3 normal(0);
    const float fraction = physics.SweepController(*this, position, motion, normal);
    if (fraction >= 1) {
      position += motion;
      break;
    }
    const Vec3 dir = motion / length;
    const float travel = std::max(0.0f, fraction * length - skinWidth);
    position += dir * travel;
    if (normal.y >= walkable)
      touched |= kBelow;
    else if (normal.y <= -walkable)
      touched |= kAbove;
    else
      touched |= kSides;
    // Walking, anything too steep to stand on is a wall: slide along it without climbing it.
    Vec3 plane = normal;
    if (horizontal && normal.y < walkable && glm::length(Vec3(normal.x, 0, normal.z)) > 1e-4f)
      plane = glm::normalize(Vec3(normal.x, 0, normal.z));
    Vec3 rest = motion - dir * travel;
    rest -= plane * glm::dot(rest, plane);
    motion = rest;
  }
  return position;
}

Vec3 CharacterController::Walk(Vec3 position, const Vec3& motion, float lift, unsigned& touched,
                               bool& onWalkable) const {
  const PhysicsSystem& physics = PhysicsSystem::Of(GetEngine());
  Vec3 normal(0);
  // Lift by the step height first, so the sideways move passes over low steps.
  float lifted = 0;
  if (lift > 0) {
    const float fraction = physics.SweepController(*this, position, Vec3(0, lift, 0), normal);
    lifted = fraction >= 1 ? lift : std::max(0.0f, fraction * lift - skinWidth);
    position.y += lifted;
  }
  position = Slide(position, Vec3(motion.x, 0, motion.z), true, touched);

  // Then up or down; going down it looks a little further, to stay on the ground over steps and slopes.
  onWalkable = false;
  const float vertical = motion.y - lifted;
  if (vertical > 0) return Slide(position, Vec3(0, vertical, 0), false, touched);
  const float probe = motion.y > 0 ? 0.0f : (grounded_ ? std::max(stepOffset, 2 * skinWidth) : 2 * skinWidth);
  const float reach = -vertical + probe;
  const float fraction = reach > 0 ? physics.SweepController(*this, position, Vec3(0, -reach, 0), normal) : 1.0f;
  if (fraction >= 1) {
    position.y += vertical;
    return position;
  }
  // Whatever holds up the bottom of the capsule is ground, an edge or a steep slope too;
  // the slope limit only keeps the character from walking up what is too steep.
  position.y -= std::max(0.0f, fraction * reach - skinWidth);
  touched |= kBelow;
  onWalkable = normal.y >= WalkableNormalY();
  return position;
}

unsigned CharacterController::Move(const Vec3& motion) {
  if (!InWorld()) {
    Log::Error("CharacterController.Move on \"" + Object().Path() + "\", which is not active");
    return kNone;
  }
  PhysicsSystem& physics = PhysicsSystem::Of(GetEngine());
  const Vec3 start = physics.ControllerPosition(*this);
  const Vec3 from = physics.Depenetrate(*this, start);
  unsigned touched = kNone;
  bool onWalkable = false;
  Vec3 position;
  const bool walking = grounded_ && stepOffset > 0 && glm::length(Vec3(motion.x, 0, motion.z)) > 1e-6f;
  if (walking) position = Walk(from, motion, stepOffset, touched, onWalkable);
  if (!walking || !onWalkable) {
    // The step-up path only counts when it ends on walkable ground (a step, not the edge of a wall).
    touched = kNone;
    position = Walk(from, motion, 0, touched, onWalkable);
  }
  physics.PlaceController(*this, position);
  grounded_ = (touched & kBelow) != 0;
  touched_ = touched;
  lastMotion_ = position - start;
  return touched;
}

REGISTER_COMPONENT(CharacterController, 0) {
  t.Base<Collider>();
  t.Field("radius", &CharacterController::radius);
  t.Field("height", &CharacterController::height);
  t.Field("slopeLimit", &CharacterController::slopeLimit);
  t.Field("stepOffset", &CharacterController::stepOffset);
  t.Field("skinWidth", &CharacterController::skinWidth);
  t.Property("isGrounded", [](const CharacterController& c) { return c.IsGrounded(); });
}

}  // namespace eng
