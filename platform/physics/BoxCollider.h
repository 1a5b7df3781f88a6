#pragma once

#include "platform/physics/Collider.h"

namespace eng {

/// A box volume, `size` long on each of the object's axes.
class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  /// The box, around `center`.
  ColliderShape Shape() const override;
};

}  // namespace eng
