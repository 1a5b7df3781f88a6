#pragma once

#include "platform/engine/Component.h"

// A one-shot sound: the first collision with the object named "Cube" enables the object's own audio
// source, which plays its clip. Every collision is written to the log.
class UITriggers : public eng::Component {
 public:
  // The sound has been triggered.
  bool hitBool = false;

  void OnCollisionBegin(eng::Collision& collision) override;
};
