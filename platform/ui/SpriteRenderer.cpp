/*
 * Registers a sprite's scene fields and works out its world bounds from them and the object's
 * scale.
 */
#include "platform/ui/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(SpriteRenderer, 0) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("size", &SpriteRenderer::size);
  t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

Vec2 SpriteRenderer::WorldSize() const {
  const Vec3 scale = transform().LossyScale();
  // Mirrored objects have a negative scale; the bounds stay positive.
  return {std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
}

}  // namespace eng
