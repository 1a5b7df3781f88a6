#pragma once

#include "platform/engine/Math.h"

namespace client {

/// The game's screen in the window: the whole drawing area at its real size (the interface lays out
/// against its 1024 x 576 reference at any size, see eng::LayoutSpace). Window points have their origin
/// at the top-left and come in window units (mouse positions; fewer than drawable pixels on
/// high-density screens); screen points are drawable pixels with the origin at the bottom-left (as the
/// engine's touches are).
struct ScreenView {
  glm::ivec2 drawable{1024, 576};
  glm::ivec2 window{1024, 576};

  /// The view of a drawing area of `drawable` pixels in a window of `window` units (empty sizes taken as 1).
  static ScreenView Of(glm::ivec2 drawable, glm::ivec2 window);
  /// A window point as a point of the game's screen.
  eng::Vec2 ToScreen(eng::Vec2 windowPoint) const;
  /// A window movement in layout units (y up): the mouse looks around by the same amount for the same
  /// movement in a window of any size.
  eng::Vec2 ToLayoutDelta(eng::Vec2 windowDelta) const;
  /// A window point in layout units.
  eng::Vec2 ToLayout(eng::Vec2 windowPoint) const;
  /// A point in layout units as a window point.
  eng::Vec2 LayoutToWindow(eng::Vec2 layoutPoint) const;
};

}  // namespace client
