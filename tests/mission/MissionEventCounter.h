#pragma once

#include <functional>

#include "platform/engine/Component.h"

// Listens to the mission controller's two scene events in the fixture scenes: counts them and lets a
// test look at the mission state at the moment each one fires.
class MissionEventCounter : public eng::Component {
 public:
  int afterDeath = 0;
  int escaped = 0;
  std::function<void()> onAfterDeath;
  std::function<void()> onEscaped;

  void AfterDeath() {
    ++afterDeath;
    if (onAfterDeath) onAfterDeath();
  }
  void Escaped() {
    ++escaped;
    if (onEscaped) onEscaped();
  }
};
