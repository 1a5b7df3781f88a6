/*
 * Copies the box's unscaled fields into a plain ColliderShape for the physics code and registers
 * `size` for reflection.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Reflect.h"

namespace eng {

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size;
  s.center = center;
  s.trigger = isTrigger;
  return s;
}

REGISTER_COMPONENT(BoxCollider, 0) {
  t.Base<Collider>();
  t.Field("size", &BoxCollider::size);
}

}  // namespace eng
