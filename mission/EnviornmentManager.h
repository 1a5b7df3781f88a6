#pragma once

#include "platform/engine/Component.h"

// The environment object that exists once across all scenes.
class EnviornmentManager : public eng::Component {
 public:
  static eng::Ref<EnviornmentManager> instance;

  void OnCreate() override;
};
