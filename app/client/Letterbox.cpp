/*
 * Fits the game's screen into the window at one scale for both axes and maps window points back
 * onto it.
 */
#include "app/client/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace client {

Letterbox Letterbox::Fit(glm::ivec2 logical, glm::ivec2 drawable) {
  Letterbox box;
  // At least one pixel a side, since the scale divides by the logical size.
  box.logical = glm::max(logical, glm::ivec2(1));
  box.drawable = glm::max(drawable, glm::ivec2(1));
  // The smaller ratio, so neither side overflows: 1024x576 in 1280x1024 takes 1.25 over 1.78,
  // giving a 1280x720 picture with min.y = 152.
  const float scale = std::min(static_cast<float>(box.drawable.x) / static_cast<float>(box.logical.x),
                               static_cast<float>(box.drawable.y) / static_cast<float>(box.logical.y));
  const glm::ivec2 size(static_cast<int>(std::lround(static_cast<float>(box.logical.x) * scale)),
                        static_cast<int>(std::lround(static_cast<float>(box.logical.y) * scale)));
  box.min = (box.drawable - size) / 2;
  box.max = box.min + size;
  return box;
}

// In a 1280x1024 window (640, 512) is 360 above min.y and becomes (512, 288). Points on the bars
// are not clamped and land outside the logical screen.
eng::Vec2 Letterbox::ToScreen(eng::Vec2 drawablePoint) const {
  const eng::Vec2 size(max - min);
  const eng::Vec2 fromBottom(drawablePoint.x, static_cast<float>(drawable.y) - drawablePoint.y);
  return (fromBottom - eng::Vec2(min)) * (eng::Vec2(logical) / size);
}

}  // namespace client
