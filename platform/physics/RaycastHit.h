#pragma once

#include "platform/engine/Math.h"

namespace eng {

class Collider;
class SceneObject;

/// Where a ray met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;  // from the ray's origin
};

}  // namespace eng
