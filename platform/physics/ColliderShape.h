#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"

class btConvexShape;

namespace eng {

/// What a collider looks like in its object's space, before the object's scale: the kind of
/// volume, its measures, where it sits and whether it is a trigger. Bodies compare these to notice
/// colliders edited at run time.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  Vec3 size{1, 1, 1};   // box: full size per axis
  float radius = 0.5f;  // sphere and capsule
  float height = 2;     // capsule: total height, caps included
  int axis = 1;         // capsule: 0 = X, 1 = Y, 2 = Z
  Vec3 center{0, 0, 0};
  bool trigger = false;

  /// Same kind, measures, place and trigger flag.
  bool operator==(const ColliderShape&) const = default;

  /// Empty when the measures are usable, else what is wrong with them.
  std::string Problem() const;
  /// Whether the object's scale squashes the volume to nothing (a pop-in animation starting at 0).
  bool FlatAt(const Vec3& scale) const;
  /// The Bullet volume at the object's scale (the center is placed by the body, not here).
  std::unique_ptr<btConvexShape> Build(const Vec3& scale) const;
};

}  // namespace eng
