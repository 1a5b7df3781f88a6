#pragma once

#include "platform/engine/Component.h"

// Stretches the sprite on its object over the main camera's view, with a tenth to spare each way.
class SpriteScaler : public eng::Component {
 public:
  void OnEnable() override;
  void OnUpdate() override;

  void ResizeSpriteToScreen();
};
