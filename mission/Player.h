#pragma once

#include "platform/engine/Component.h"

// Drives its object from the engine's "Horizontal" and "Vertical" axes: the first turns it about its
// own vertical axis, the second moves it along its own forward direction. Scaled game time, so a
// pause stops it.
class Player : public eng::Component {
 public:
  // Units per second at full forward axis.
  float movementSpeed = 10;
  // Degrees per second at full sideways axis.
  float turningSpeed = 60;

  void OnUpdate() override;
};
