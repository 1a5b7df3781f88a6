/*
 * Converts between window units, drawable pixels and layout units by scaling with the ratio of the
 * two sizes and flipping y, which window points count downwards.
 */
#include "app/client/ScreenView.h"

#include "platform/ui/LayoutSpace.h"

namespace client {

ScreenView ScreenView::Of(glm::ivec2 drawable, glm::ivec2 window) {
  return {glm::max(drawable, glm::ivec2(1)), glm::max(window, glm::ivec2(1))};
}

eng::Vec2 ScreenView::ToScreen(eng::Vec2 windowPoint) const {
  // In a 1600 x 900 drawing area over an 800 x 450 window, (100, 50) becomes (200, 100) pixels and
  // then (200, 800) from the bottom.
  const eng::Vec2 pixels = windowPoint * eng::Vec2(drawable) / eng::Vec2(window);
  return {pixels.x, static_cast<float>(drawable.y) - pixels.y};
}

eng::Vec2 ScreenView::ToLayoutDelta(eng::Vec2 windowDelta) const {
  const eng::Vec2 pixels = windowDelta * eng::Vec2(drawable) / eng::Vec2(window);
  return eng::Vec2(pixels.x, -pixels.y) / eng::LayoutSpace::Scale(eng::Vec2(drawable));
}

eng::Vec2 ScreenView::ToLayout(eng::Vec2 windowPoint) const {
  return eng::LayoutSpace::ToLayout(ToScreen(windowPoint), eng::Vec2(drawable));
}

eng::Vec2 ScreenView::LayoutToWindow(eng::Vec2 layoutPoint) const {
  const eng::Vec2 screen = eng::LayoutSpace::ToScreen(layoutPoint, eng::Vec2(drawable));
  return eng::Vec2(screen.x, static_cast<float>(drawable.y) - screen.y) * eng::Vec2(window) / eng::Vec2(drawable);
}

}  // namespace client
