#pragma once

#include "platform/engine/Component.h"

// Holds the level chosen in the menu across scene loads. The first holder survives; later copies
// remove their object.
class LevelContainer : public eng::Component {
 public:
  static eng::Ref<LevelContainer> Instance;

  int currentLevel = 0;

  void OnCreate() override;
};
