#pragma once

#include "platform/engine/Component.h"

namespace eng {
class AudioSource;
}

// The button click, carried across scene loads on its own object with one audio source. The first
// copy created becomes the singleton; later copies that scenes bring along remove their object.
class SoundManager : public eng::Component {
 public:
  // The live singleton; empty until the first one is created.
  static eng::Ref<SoundManager> instance;

  // The audio source on the singleton's own object, taken when it starts.
  eng::Ref<eng::AudioSource> buttonClick;

  void OnCreate() override;
  void OnStart() override;

  void ClickSound();
};
