#pragma once

#include "platform/engine/Math.h"

namespace eng {

class Collider;
class Rigidbody;

/// What OnCollisionBegin receives: the other collider of the touching pair and how they met.
/// Each side gets its own view: the normal points from the other collider towards the receiver,
/// and the relative velocity is the other's velocity as seen from the receiver, just before impact.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's rigid body, or null
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace eng
