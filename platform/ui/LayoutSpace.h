#pragma once

#include "platform/engine/Math.h"

namespace eng {

/// The interface's layout coordinates: units of the 1024 x 576 reference screen that the menu and the
/// level canvases lay out against, origin bottom-left, on a screen of any size. The screen shows
/// Size(screen) layout units (never fewer than the reference in either direction), Scale(screen)
/// pixels each. This is the one mapping between screen pixels and layout units: touches given or
/// recorded in layout units land on the same control at every screen size.
class LayoutSpace {
 public:
  static constexpr float kReferenceWidth = 1024;
  static constexpr float kReferenceHeight = 576;

  /// Pixels per layout unit on a screen of `screen` pixels (1 for an empty screen).
  static float Scale(Vec2 screen);
  /// The screen's extent in layout units.
  static Vec2 Size(Vec2 screen);
  /// A point of the screen (pixels, origin bottom-left) in layout units.
  static Vec2 ToLayout(Vec2 screenPoint, Vec2 screen);
  /// A point in layout units as screen pixels.
  static Vec2 ToScreen(Vec2 layoutPoint, Vec2 screen);
};

}  // namespace eng
