#pragma once

#include "platform/engine/Math.h"

namespace client {

/// Where the game's picture (its logical screen) sits in the window: as large as fits, centred, with
/// black bars on the sides that are left over. Window pixels have their origin at the top-left (as
/// SDL reports them); game screen pixels at the bottom-left (as the engine's touches are).
struct Letterbox {
  glm::ivec2 logical{1024, 576};
  glm::ivec2 drawable{1024, 576};
  /// The picture's rectangle in drawable pixels, origin bottom-left.
  glm::ivec2 min{0, 0};
  glm::ivec2 max{1024, 576};

  /// Fits a logical screen into a drawable area.
  static Letterbox Fit(glm::ivec2 logical, glm::ivec2 drawable);
  /// A point in drawable pixels (origin top-left) as a point of the game's screen (origin bottom-left).
  eng::Vec2 ToScreen(eng::Vec2 drawablePoint) const;
};

}  // namespace client
