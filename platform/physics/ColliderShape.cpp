/*
 * Turns unscaled collider measures into Bullet volumes and tells when they cannot give one.
 * Problem judges the measures and FlatAt the scale; Build checks neither, so ask both first.
 * Scales go through abs, so a mirrored object gets the same volume.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace eng {

std::string ColliderShape::Problem() const {
  switch (kind) {
    case Kind::Box:
      // Written as !(x > 0) rather than x <= 0 so that NaN is refused too.
      if (!(size.x > 0 && size.y > 0 && size.z > 0)) return "size must be above 0 on every axis";
      break;
    case Kind::Sphere:
      if (!(radius > 0)) return "radius must be above 0";
      break;
    case Kind::Capsule:
      if (!(radius > 0)) return "radius must be above 0";
      if (!(height >= 0)) return "height must not be negative";
      if (axis < 0 || axis > 2) return "axis must be 0 (X), 1 (Y) or 2 (Z)";
      break;
  }
  return {};
}

bool ColliderShape::FlatAt(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  switch (kind) {
    case Kind::Box:
      return s.x == 0 || s.y == 0 || s.z == 0;
    case Kind::Sphere:
      return std::max({s.x, s.y, s.z}) == 0;
    case Kind::Capsule:
      // Only the scale across the axis can flatten a capsule; 0 along the axis still leaves a
      // sphere, since Build stops the cylinder at 0.
      return std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]) == 0;
  }
  return true;
}

std::unique_ptr<btConvexShape> ColliderShape::Build(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  switch (kind) {
    case Kind::Box: {
      const Vec3 half = size * s * 0.5f;
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet rounds box corners by its margin; keep it small against thin boxes.
      const float smallest = std::min({half.x, half.y, half.z});
      box->setMargin(std::min(0.04f, smallest * 0.5f));
      return box;
    }
    case Kind::Sphere:
      return std::make_unique<btSphereShape>(radius * std::max({s.x, s.y, s.z}));
    case Kind::Capsule: {
      const int a = axis;
      const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      const float r = radius * across;
      // Bullet wants the length between the caps: height 2 and radius 0.5 at scale 1 give 1, while
      // height 0.5 would give -0.5 and becomes 0.
      const float cylinder = std::max(0.0f, height * s[a] - 2 * r);
      if (a == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return nullptr;
}

}  // namespace eng
