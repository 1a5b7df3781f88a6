#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/shooter/PlayerInputState.h"

namespace eng {
class PlayerBody;
class TouchStick;
}  // namespace eng

// The player's input state on "FPS Player", with the game's own field names. Once a frame, before
// the shooter kit reads it, it is filled from the on-screen controls (virtual buttons and axes), the
// movement stick, the raw touches of the look pad and the engine's own buttons and axes, which stay
// released on a phone. The fire and zoom holds are left to WeaponControl and the kit's auto-fire.
class InputControl : public eng::PlayerInputState {
 public:
  bool leftHold = false;
  bool rightHold = false;
  // The "Forward" button is held; the level interface also reads it as the running flag.
  bool forwardHold = false;
  bool backHold = false;
  float moveXButton = 0;
  float moveYButton = 0;
  float deadzone = 0.25f;
  eng::Ref<eng::TouchStick> leftStick;

  void OnStart() override;
  void OnUpdate() override;

  // Look speed from the touch pad this frame, before frame-time scaling.
  float MouseX() const { return mouseX_; }
  float MouseY() const { return mouseY_; }

  // A response curve for stick input: input × |input| × smoothed frame time × 60.
  float AccelerateInput(float input) const;
  // The radial dead zone: nothing below `deadzone`, then rescaled so full deflection stays full.
  eng::Vec2 ApplyDeadzone(eng::Vec2 stick) const;

 private:
  void ReadMovement();
  void ReadLook();
  void ReadDpad();
  void ReadButtons();

  eng::Ref<eng::PlayerBody> FPSPlayerComponent;
  eng::Vec2 moveInput{0, 0};
  eng::Vec2 lookInput{0, 0};
  bool xbdpLstate = false;
  bool xbdpRstate = false;
  bool xbdpUstate = false;
  bool xbdpDstate = false;
  float mouseX_ = 0;
  float mouseY_ = 0;
  bool canGetXY = false;
  int mouseTouchId = 0;
};
