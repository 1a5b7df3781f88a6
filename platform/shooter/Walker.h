#pragma once

#include "platform/engine/Component.h"
#include "platform/shooter/PlayerInputState.h"

namespace eng {

/// The player's legs on "FPS Player": how fast it walks and runs, and whether its input asks it to
/// move. The game may drive `walkSpeed` itself every frame.
class Walker : public Component {
 public:
  float walkSpeed = 6;
  float runSpeed = 9;
  /// The input it follows; found on its own object or an ancestor when the scene leaves it empty.
  Ref<PlayerInputState> input;

  void OnCreate() override;

  /// Whether the input asks for movement this frame.
  bool IsMoving() const;
  /// Whether it moves with the sprint control held.
  bool IsRunning() const;
  /// The speed it moves at now: run speed while running, else walk speed.
  float Speed() const { return IsRunning() ? runSpeed : walkSpeed; }
};

}  // namespace eng
