#pragma once

#include "platform/engine/Component.h"

// Circles a cut-scene camera slowly around a target, on the game clock so a pause stops it.
class RotateCutSceneCam : public eng::Component {
 public:
  // The object whose position the camera circles.
  eng::ObjectRef target;

  void OnUpdate() override;
};
