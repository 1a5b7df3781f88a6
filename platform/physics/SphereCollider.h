#pragma once

#include "platform/physics/Collider.h"

namespace eng {

/// A ball of `radius`, scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  /// The ball, around `center`.
  ColliderShape Shape() const override;
};

}  // namespace eng
