/*
 * Turns the current screen size into the canvas's pixels-per-unit factor and, by dividing by it,
 * into the canvas's extent in units. The screen is read afresh on each call and nothing is cached,
 * so a resize shows in the next query. The scale formulas take their sizes as arguments and so
 * work without a Canvas object.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Reflect.h"

namespace eng {
namespace {

Vec2 ScreenSize() {
  return {static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())};
}

}  // namespace

REGISTER_COMPONENT(Canvas, 0) {
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("expand", &Canvas::expand);
  t.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  // A minimised window reports an empty screen; the logarithms below would turn it into NaN sizes.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float t = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Blending the logarithms gives a geometric mean: ratios 2 and 0.5 at match 0.5 cancel to 1,
  // where a plain average would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ExpandScaleFor(Vec2 screen, Vec2 reference) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ScaleFactor() const {
  return expand ? ExpandScaleFor(ScreenSize(), referenceResolution)
                : ScaleFactorFor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

UiRect Canvas::ScreenRect() const { return {{0, 0}, ScreenSize()}; }

}  // namespace eng
