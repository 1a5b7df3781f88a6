#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Puts the player's saved settings into the scene it is in: the look and the stick of "FPS Player"
// (through the level interface's aim-sensitivity slider and the mission controller's SetSensitivity,
// as the settings panel always did), the reticle of its weapons, the volumes of the audio system and
// the interface text size. It starts before everything that reads them and applies them again
// whenever a setting changes.
class GameSettings : public eng::Component {
 public:
  /// The reticle's colours by the "ReticleColour" setting, and the "on target" colour of each:
  /// pairs a colour-blind player tells apart (they differ in brightness as well as hue).
  std::vector<eng::Color> reticleColours;
  std::vector<eng::Color> onTargetColours;

  void OnStart() override;

  /// Applies every saved setting to the scene.
  void Apply();
  /// Saves the look sensitivity the level's aim-sensitivity slider now shows and applies it.
  void AimSensitivityChanged();

 private:
  void ApplyAudio() const;
  void ApplyLook() const;
  void ApplyReticle() const;
  void ApplyTextSize() const;
};
