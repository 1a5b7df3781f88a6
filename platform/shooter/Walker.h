#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/shooter/PlayerInputState.h"

namespace eng {

class CharacterController;

/// The player's legs on "FPS Player": it moves the character controller of its object by `moveX`
/// (right) and `moveY` (forward) of its input, relative to the way the player faces, at the walk speed
/// (run speed with sprint held, crouch speed while crouching), with gravity, a jump on the jump press
/// while on the ground, and the head (the camera) lowered while crouch is held. A movement input
/// longer than 1 is cut to 1, so the buttons and the stick together do not make it faster. Everything
/// runs on game time: at time scale 0 it stands still. The game may drive `walkSpeed` every frame.
class Walker : public Component {
 public:
  float walkSpeed = 6;
  float runSpeed = 9;
  float crouchSpeed = 3;
  /// Upward speed in m/s a jump starts with.
  float jumpSpeed = 4.5f;
  /// How far the head comes down while crouching, in metres.
  float crouchDrop = 0.6f;
  /// The input it follows; found on its own object or an ancestor when the scene leaves it empty.
  Ref<PlayerInputState> input;
  /// The object lowered while crouching; the first camera's object under its own when left empty.
  ObjectRef head;

  void OnCreate() override;
  void OnUpdate() override;

  /// Whether the input asks for movement this frame.
  bool IsMoving() const;
  /// Whether it moves with the sprint control held.
  bool IsRunning() const;
  /// Whether crouch is held.
  bool IsCrouching() const;
  /// The speed it moves at now: run speed while running, crouch speed while crouching, else walk speed.
  float Speed() const;
  /// Whether it stood on the ground after its last move.
  bool IsGrounded() const;
  /// Its vertical speed in m/s (up is positive).
  float VerticalSpeed() const { return verticalSpeed_; }

 private:
  Ref<CharacterController> controller_;
  float verticalSpeed_ = 0;
  float standingHeadHeight_ = 0;
};

}  // namespace eng
