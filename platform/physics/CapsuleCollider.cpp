/*
 * Copies the capsule's unscaled fields into a ColliderShape and registers them for reflection;
 * judging a bad radius, height or axis is left to ColliderShape::Problem.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/Reflect.h"

namespace eng {

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.axis = axis;
  s.center = center;
  s.trigger = isTrigger;
  return s;
}

REGISTER_COMPONENT(CapsuleCollider, 0) {
  t.Base<Collider>();
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
  t.Field("axis", &CapsuleCollider::axis);
}

}  // namespace eng
