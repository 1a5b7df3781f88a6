#pragma once

#include "platform/engine/Math.h"

namespace eng {

/// Points of the game's screen in layout coordinates: the 1024 x 576 reference the interface is laid
/// out in, whatever the screen's size. Recordings keep touches in these, so a file reads the same at
/// any window size. Layout points are snapped to a quarter unit, so a point written with two decimals
/// reads back to exactly the screen point the game was given.
class LayoutPoint {
 public:
  static constexpr float kWidth = 1024, kHeight = 576;

  /// A screen point (pixels, origin bottom-left) in layout coordinates, snapped to a quarter unit.
  static Vec2 FromScreen(Vec2 screenPoint, Vec2 screen);
  /// A layout point as a point of a screen of `screen` pixels.
  static Vec2 ToScreen(Vec2 layoutPoint, Vec2 screen);
};

}  // namespace eng
