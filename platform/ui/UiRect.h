#pragma once

#include "platform/engine/Math.h"

namespace eng {

/// An axis-aligned rectangle, in canvas units or screen pixels (origin bottom-left, y up).
struct UiRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  /// Width and height.
  Vec2 Size() const { return max - min; }
  /// Whether the point lies inside; the right and top edges belong to the neighbour, so two
  /// widgets that share an edge never both take a touch on it.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  bool operator==(const UiRect&) const = default;

  /// The rectangle spanned by two corners in any order.
  static UiRect FromCorners(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
};

}  // namespace eng
