#pragma once

#include "platform/engine/Math.h"

namespace eng {

/// What the mesh shader needs of one drawn mesh renderer, laid out as the per-instance attributes.
struct MeshInstance {
  Mat4 model;
  glm::mat3 normal;  // inverse transpose of the model's upper 3 × 3
  glm::vec4 color;
  bool operator==(const MeshInstance&) const = default;
};

}  // namespace eng
