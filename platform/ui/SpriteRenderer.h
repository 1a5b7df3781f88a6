#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

namespace eng {

/// A sprite drawn in the world on the object's XY plane, centred on the object (the menu background
/// under an orthographic camera). Sprites draw by `sortingOrder`, higher on top.
class SpriteRenderer : public Component {
 public:
  AssetId sprite;
  Color color;
  /// Size of the sprite in world units at scale 1.
  Vec2 size{1, 1};
  int sortingOrder = 0;

  /// Width and height of the sprite's bounds in world units, after the object's scale.
  Vec2 WorldSize() const;
};

}  // namespace eng
