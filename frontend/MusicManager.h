#pragma once

#include "platform/engine/Component.h"

namespace eng {
class AudioSource;
}

// The background music, carried across scene loads on its own object with one audio source. The first
// copy created becomes the singleton; later copies that scenes bring along remove their object.
class MusicManager : public eng::Component {
 public:
  // The live singleton; empty until the first one is created.
  static eng::Ref<MusicManager> instance;

  // The audio source on the singleton's own object, taken when it starts.
  eng::Ref<eng::AudioSource> gameMusic;

  void OnCreate() override;
  void OnStart() override;

  void PlayMusic();
  // Pauses rather than stops, so the music goes on where it was when played again.
  void StopMusic();
};
