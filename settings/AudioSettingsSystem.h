#pragma once

#include "platform/engine/EngineSystem.h"

namespace eng {
class AudioSystem;
}

// Holds the audio system to the saved music and effects volumes from before the first sound of every
// scene (music that plays as its object appears starts at the right volume), and silences the game
// while it is in the background when the player asked for that.
class AudioSettingsSystem : public eng::EngineSystem {
 public:
  explicit AudioSettingsSystem(eng::Engine& engine) : engine_(engine) {}

  /// Gives `audio` the saved volumes.
  static void ApplyVolumes(eng::AudioSystem& audio);

  void OnBeforeSceneLoad() override;
  void OnAppPause(bool paused) override;

 private:
  eng::Engine& engine_;
};
