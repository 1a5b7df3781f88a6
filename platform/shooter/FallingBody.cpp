/*
 * Moves a dead character through its fall kinematically, without handing it to the solver. Fall
 * fixes the topple axis, the starting rotation and the slide velocity once; each fixed step then
 * advances a private feet point with rays for walls and ground, and rebuilds the transform from
 * that point and the starting rotation. As the pose is rebuilt and not accumulated, a change made
 * to the transform from outside during the fall is overwritten by the next step. A landed body
 * ignores further calls to Fall.
 */
#include "platform/shooter/FallingBody.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/PhysicsSystem.h"

namespace eng {
namespace {

constexpr float kProbe = 0.5f;     // ground rays start this far above the feet
constexpr float kWallMargin = 0.25f;  // walls are felt this far ahead of the feet
const Vec3 kUp(0, 1, 0);

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace

REGISTER_COMPONENT(FallingBody, 0) {
  t.Field("toppleSeconds", &FallingBody::toppleSeconds);
  t.Field("pushPerForce", &FallingBody::pushPerForce);
  t.Field("towardsAttacker", &FallingBody::towardsAttacker);
  t.Field("groundDeceleration", &FallingBody::groundDeceleration);
  t.Field("obstacleHeight", &FallingBody::obstacleHeight);
  t.Field("lieHeight", &FallingBody::lieHeight);
  t.Field("groundLayers", &FallingBody::groundLayers);
  t.Property("falling", [](const FallingBody& b) { return b.IsFalling(); });
  t.Property("landed", [](const FallingBody& b) { return b.HasLanded(); });
}

void FallingBody::Fall(const Vec3& attackDir, const Vec3& attackerPos, float bodyForce) {
  if (falling_ || landed_) return;
  feet_ = transform().Position();
  standing_ = transform().Rotation();
  Vec3 along = Flat(towardsAttacker ? attackerPos - feet_ : attackDir);
  if (glm::length(along) < 1e-4f) along = -Flat(transform().Forward());  // shot from straight above
  if (glm::length(along) < 1e-4f) along = Vec3(0, 0, -1);
  along = glm::normalize(along);
  // With `along` at (0, 0, 1) the cross product gives (1, 0, 0), and a quarter turn about +x
  // carries the up vector onto +z. `along` must be flat and not zero, or the normalisation has
  // nothing to work on; the two fallbacks above see to that.
  axis_ = glm::normalize(glm::cross(kUp, along));  // turning about it brings the head towards `along`
  velocity_ = along * std::max(0.0f, bodyForce * pushPerForce);
  elapsed_ = 0;
  grounded_ = false;
  falling_ = true;
}

void FallingBody::OnFixedUpdate() {
  if (!falling_) return;
  const float dt = static_cast<float>(Time::FixedDeltaTime());
  const PhysicsSystem& physics = PhysicsSystem::Of(GetEngine());
  const uint32_t layers = static_cast<uint32_t>(groundLayers);
  elapsed_ += dt;

  Vec3 slide = Flat(velocity_);
  float speed = glm::length(slide);
  if (speed > 0) {
    RaycastHit wall;
    const Vec3 direction = slide / speed;
    if (physics.Raycast(feet_ + kUp * obstacleHeight, direction, speed * dt + kWallMargin, wall, layers)) {
      // Nothing adds horizontal speed after Fall, so one wall hit ends the slide for good while
      // the drop and the topple go on.
      speed = 0;
    } else {
      feet_ += slide * dt;
      // `grounded_` still holds the previous step's answer here, as the ground ray is cast further
      // down.
      if (grounded_) speed = std::max(0.0f, speed - groundDeceleration * dt);
    }
    slide = speed > 0 ? direction * speed : Vec3(0);
  }

  velocity_.y += physics.Gravity().y * dt;
  // The ray is lengthened by this step's fall so that a fast body cannot pass through the ground
  // between steps: at 10 m/s down and a 0.02 s step it reaches 0.5 + 0.2 m.
  const float drop = std::max(0.0f, -velocity_.y * dt);
  RaycastHit ground;
  if (physics.Raycast(feet_ + kUp * kProbe, -kUp, kProbe + drop, ground, layers)) {
    feet_.y = ground.point.y;
    velocity_.y = 0;
    grounded_ = true;
  } else {
    feet_.y += velocity_.y * dt;
    grounded_ = false;
  }
  velocity_ = Vec3(slide.x, velocity_.y, slide.z);

  const float share = toppleSeconds > 0 ? std::min(1.0f, elapsed_ / toppleSeconds) : 1.0f;
  // Halfway through the topple time the share is 0.5 and the angle 90 * 0.25 = 22.5 degrees.
  const float angle = glm::half_pi<float>() * share * share;  // slow at first, then faster, as a body falls
  transform().SetRotation(glm::angleAxis(angle, axis_) * standing_);
  // The lift goes into the transform only; added to `feet_` it would build up from step to step.
  transform().SetPosition(feet_ + kUp * (lieHeight * share));

  // The exact test against zero works because a wall sets the speed to 0 and braking clamps it
  // there. A body still in the air keeps falling after the topple is complete.
  if (share >= 1 && grounded_ && speed == 0) {
    falling_ = false;
    landed_ = true;
  }
}

}  // namespace eng
