#pragma once

#include "platform/engine/Component.h"

namespace eng {

/// The ears of the scene, usually on the player's camera. Distances to sounds are measured from the
/// listener enabled first; with none enabled, nothing is heard.
class AudioListener : public Component {
 public:
  /// Signs up with the audio system as a listener.
  void OnEnable() override;
  /// Stops listening.
  void OnDisable() override;
};

}  // namespace eng
