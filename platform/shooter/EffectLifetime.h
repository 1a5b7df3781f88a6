#pragma once

#include "platform/engine/Component.h"

namespace eng {

/// Removes its object `seconds` of game time after it starts: bullet impacts and blasts are copies of
/// effect templates that must not pile up in the scene.
class EffectLifetime : public Component {
 public:
  float seconds = 1.5f;

  void OnStart() override;

 private:
  Sequence RemoveLater();
};

}  // namespace eng
