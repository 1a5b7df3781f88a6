#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

/// The primitive shapes a mesh renderer draws.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

/// How an object looks: one primitive shape of a size and colour, centred on the object and scaled
/// with it. A disabled renderer is not drawn. The desktop client draws it; the simulator only keeps it.
class MeshRenderer : public Component {
 public:
  /// "box", "sphere", "capsule", "cylinder" or "plane" (a plane lies flat, size x by z).
  std::string shape = "box";
  Vec3 size{1, 1, 1};
  Color color;
  bool castShadows = true;

  /// The shape to draw; a name that is not a shape draws a box (reported when the object is created).
  MeshShape Shape() const;
  /// The shape called `name`, or nothing.
  static std::optional<MeshShape> ParseShape(std::string_view name);

  /// Reports a shape that is not a shape.
  void OnCreate() override;
};

}  // namespace eng
