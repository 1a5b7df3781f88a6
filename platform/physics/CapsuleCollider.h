#pragma once

#include "platform/physics/Collider.h"

namespace eng {

/// A capsule along one of the object's axes: `height` from end to end, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int axis = 1;  // 0 = X, 1 = Y, 2 = Z

  /// The capsule, around `center`.
  ColliderShape Shape() const override;
};

}  // namespace eng
