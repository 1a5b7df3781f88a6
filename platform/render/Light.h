#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

/// The kinds of light.
enum class LightType { Directional, Point };

/// A light: a directional one shines along its object's forward axis, a point light from its
/// object's position out to `range`.
class Light : public Component {
 public:
  /// "directional" or "point" (the scene key "type" names the component, so this is "kind").
  std::string kind = "directional";
  Color color;
  float intensity = 1;
  /// Reach of a point light in world units.
  float range = 10;

  /// The kind of light; a name that is not a kind gives a directional light (reported when created).
  LightType Kind() const;
  /// The kind called `name`, or nothing.
  static std::optional<LightType> ParseKind(std::string_view name);

  /// Reports a kind that is not a kind of light.
  void OnCreate() override;
};

}  // namespace eng
