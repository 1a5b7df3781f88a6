#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Sequence.h"

// A group of hostages waiting at their spot: once the player reaches the spot's trigger they turn to
// the player and walk after the player for the rest of the level, and a moment later the spot's first
// child is shown.
class ReleaseHostage : public eng::Component {
 public:
  // The hostages; each has an animation player (on itself or a child) with a clip "walk".
  std::vector<eng::ObjectRef> soilders;
  float moveSpeed = 1.5f;
  // The hostages have been reached and follow the player.
  bool release = false;
  eng::ObjectRef player;

  void OnUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;

  eng::Sequence WaitToEnd();
};
