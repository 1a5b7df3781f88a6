/*
 * Describes the ball as a ColliderShape in unscaled units, and registers its radius on top of the
 * Collider base.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/engine/Reflect.h"

namespace eng {

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius;
  s.center = center;
  s.trigger = isTrigger;
  return s;
}

REGISTER_COMPONENT(SphereCollider, 0) {
  t.Base<Collider>();
  t.Field("radius", &SphereCollider::radius);
}

}  // namespace eng
