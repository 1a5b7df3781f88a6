/*
 * Scales by the rule of an expanding canvas, so layout units equal the units of such a canvas with
 * the same reference.
 */
#include "platform/ui/LayoutSpace.h"

#include "platform/ui/Canvas.h"

namespace eng {

float LayoutSpace::Scale(Vec2 screen) {
  return Canvas::ExpandScaleFor(screen, {kReferenceWidth, kReferenceHeight});
}

// An empty screen counts as 1 x 1.
Vec2 LayoutSpace::Size(Vec2 screen) { return glm::max(screen, Vec2(1)) / Scale(screen); }

Vec2 LayoutSpace::ToLayout(Vec2 screenPoint, Vec2 screen) { return screenPoint / Scale(screen); }

Vec2 LayoutSpace::ToScreen(Vec2 layoutPoint, Vec2 screen) { return layoutPoint * Scale(screen); }

}  // namespace eng
