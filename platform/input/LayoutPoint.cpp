/*
 * Converts points between screen pixels and layout units, scaling each axis on its own.
 */
#include "platform/input/LayoutPoint.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kSteps = 4;  // a quarter of a layout unit

// Each side counts as at least one pixel, so FromScreen never divides by zero.
Vec2 Scale(Vec2 screen) { return glm::max(screen, Vec2(1)) / Vec2(LayoutPoint::kWidth, LayoutPoint::kHeight); }

}  // namespace

Vec2 LayoutPoint::FromScreen(Vec2 screenPoint, Vec2 screen) {
  const Vec2 layout = screenPoint / Scale(screen);
  // For example, 10.3 * 4 = 41.2 rounds to 41, which gives 10.25.
  return {std::round(layout.x * kSteps) / kSteps, std::round(layout.y * kSteps) / kSteps};
}

Vec2 LayoutPoint::ToScreen(Vec2 layoutPoint, Vec2 screen) { return layoutPoint * Scale(screen); }

}  // namespace eng
