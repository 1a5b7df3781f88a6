#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour with components from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

/// Rotation from Euler angles in degrees, applied in the order Z, X, Y.
Quat EulerDegrees(const Vec3& degrees);
/// Euler angles in degrees of a rotation (inverse of EulerDegrees).
Vec3 ToEulerDegrees(const Quat& q);

}  // namespace eng
