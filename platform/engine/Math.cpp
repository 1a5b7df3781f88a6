/*
 * Converts between Euler degrees and quaternions; the product Y * X * Z turns a vector about Z
 * first, and extraction must use the same order.
 */
#include "platform/engine/Math.h"

#include <glm/gtx/euler_angles.hpp>

namespace eng {

Quat EulerDegrees(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
         glm::angleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 ToEulerDegrees(const Quat& q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  return glm::degrees(Vec3(x, y, z));
}

}  // namespace eng
