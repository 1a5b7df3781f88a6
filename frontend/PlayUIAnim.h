#pragma once

#include "platform/engine/Component.h"

// Toggles the open/close animation on its own object, by itself once after a delay or when called.
class PlayUIAnim : public eng::Component {
 public:
  // Seconds of game time before the automatic play.
  float delay = 0;
  bool playAutomatically = false;

  void OnStart() override;

  void PlayAnim();
};
