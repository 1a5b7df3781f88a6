/*
 * Turns raw input into the fields that the shooter code reads, in one pass per update: movement,
 * look, direction pad, wheel, then buttons. With no player body, or while it is restarting, the
 * pass is skipped and just the fire hold is cleared, so the other fields keep their last values.
 * Most fields are overwritten from scratch in a pass. The followed look finger, its last speed and
 * the pad's pressed flags carry over from one frame to the next, which is how holds become single
 * presses.
 */
#include "controls/InputControl.h"

#include <cmath>
#include <string>

#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchStick.h"
#include "platform/input/VirtualInput.h"
#include "platform/shooter/PlayerBody.h"

using eng::Input;
using eng::VirtualInput;

namespace {

// The direction pad's two halves on one engine axis, with the memory that turns a hold into one press.
struct DpadHalf {
  // These refer to the component's own fields, so a DpadHalf passed by value still writes into the
  // component.
  bool& hold;
  bool& press;
  bool& state;
};

// A press lasts one call, while a hold lasts as long as the axis stays on that side. Axis readings
// of 0, 1, 1, 0 give the positive half a hold of false, true, true, false and a press of false,
// true, false, false.
void ReadDpadAxis(float axis, DpadHalf positive, DpadHalf negative) {
  if (axis > 0) {
    positive.hold = true;
    negative.hold = false;
    // Forgetting the other side here makes a swing straight from one side to the other count as a
    // new press, with no centred frame needed between.
    negative.state = false;
    // Must come before the state is set, since it asks whether this side was already down in the
    // previous call.
    positive.press = !positive.state;
    positive.state = true;
  } else if (axis < 0) {
    negative.hold = true;
    positive.hold = false;
    positive.state = false;
    negative.press = !negative.state;
    negative.state = true;
  } else {
    positive.hold = positive.press = positive.state = false;
    negative.hold = negative.press = negative.state = false;
  }
}

float ButtonPair(bool positive, bool negative) {
  // Opposite buttons held together cancel out, the same as neither being held.
  if (positive == negative) return 0;
  return positive ? 1.0f : -1.0f;
}

}  // namespace

void InputControl::OnStart() { FPSPlayerComponent = Object().GetComponent<eng::PlayerBody>(); }

void InputControl::OnUpdate() {
  // While the player is put back after a death nothing is read, and it must not keep shooting.
  const eng::PlayerBody* player = FPSPlayerComponent.Get();
  if (!player || player->restarting) {
    fireHold = false;
    return;
  }
  ReadMovement();
  ReadLook();
  ReadDpad();
  mouseWheel = Input::GetAxis("Mouse Scroll Wheel");
  ReadButtons();
}

void InputControl::ReadMovement() {
  leftHold = VirtualInput::IsHeld("Left");
  rightHold = VirtualInput::IsHeld("Right");
  forwardHold = VirtualInput::IsHeld("Forward");
  backHold = VirtualInput::IsHeld("Back");
  moveXButton = ButtonPair(rightHold, leftHold);
  moveYButton = ButtonPair(forwardHold, backHold);

  // Stays centred when no stick is assigned, so the buttons alone drive the movement.
  eng::Vec2 stick{0, 0};
  if (const eng::TouchStick* s = leftStick.Get()) stick = {s->GetAxis("Horizontal"), s->GetAxis("Vertical")};
  moveInput = ApplyDeadzone(stick);
  lookInput = ApplyDeadzone({VirtualInput::Axis("Joystick Look X"), VirtualInput::Axis("Joystick Look Y")});

  // Button and stick add up without a clamp: Right held (1) with a stick value of 0.5 gives 1.5.
  moveX = moveXButton + moveInput.x;
  moveY = moveYButton + moveInput.y;
}

void InputControl::ReadLook() {
  const int touches = Input::TouchCount();
  // The finger that drives the look is the one that began when the pad was first found held.
  if (touches > 0 && !canGetXY && VirtualInput::IsHeld("RightTouchPad")) {
    // Latched until the pad reports its release, so a second finger landing later does not take
    // over the look.
    canGetXY = true;
    for (int i = 0; i < touches; ++i) {
      const eng::Touch touch = Input::GetTouch(i);
      if (touch.phase == eng::TouchPhase::Began) {
        mouseTouchId = touch.fingerId;
        break;
      }
    }
  }

  // Tested before the finger is followed, so the frame of the release already has zero look speed.
  if (VirtualInput::WentUp("RightTouchPad")) {
    canGetXY = false;
    mouseX_ = mouseY_ = 0;
  } else if (canGetXY) {
    // A frame without the followed finger keeps the last look speed.
    for (int i = 0; i < touches; ++i) {
      const eng::Touch touch = Input::GetTouch(i);
      if (touch.fingerId == mouseTouchId) {
        // Kept without frame scaling, because MouseX() and MouseY() return these values as they
        // are.
        mouseX_ = touch.deltaPosition.x * sensitivityX;
        mouseY_ = touch.deltaPosition.y * sensitivityY;
        break;
      }
    }
  } else {
    mouseX_ = mouseY_ = 0;
  }

  // Scaled frame time, so a paused game does not turn the view.
  const float frameFactor = static_cast<float>(eng::Time::DeltaTime() * 50);
  // The factor is 1 at a frame time of 0.02 s. At 0.01 s it is 0.5, so a speed of 8 gives a look
  // of 4.
  lookX = mouseX_ * frameFactor;
  lookY = mouseY_ * frameFactor;
}

void InputControl::ReadDpad() {
  // The positive half comes first: right for X, up for Y. Swapping the two arguments would mirror
  // the pad.
  ReadDpadAxis(Input::GetAxis("Xbox Dpad X"), {xboxDpadRightHold, xboxDpadRightPress, xbdpRstate},
               {xboxDpadLeftHold, xboxDpadLeftPress, xbdpLstate});
  ReadDpadAxis(Input::GetAxis("Xbox Dpad Y"), {xboxDpadUpHold, xboxDpadUpPress, xbdpUstate},
               {xboxDpadDownHold, xboxDpadDownPress, xbdpDstate});
}

void InputControl::ReadButtons() {
  firePress = VirtualInput::WentDown("Fire");
  zoomPress = VirtualInput::WentDown("Zoom");
  reloadPress = VirtualInput::WentDown("Reload");
  fireModePress = Input::GetButtonDown("Fire Mode");
  jumpHold = VirtualInput::IsHeld("Jump");
  jumpPress = VirtualInput::WentDown("Jump");
  crouchHold = VirtualInput::IsHeld("Crouch");
  proneHold = Input::GetButton("Prone");
  sprintHold = Input::GetButton("Sprint");
  leanLeftHold = Input::GetButton("Lean Left");
  leanRightHold = Input::GetButton("Lean Right");
  useHold = Input::GetButton("Use");
  usePress = Input::GetButtonDown("Use");
  usePressUp = Input::GetButtonUp("Use");
  grenadeHold = VirtualInput::IsHeld("Throw Grenade");
  meleePress = Input::GetButtonDown("Melee Attack");
  flashlightPress = Input::GetButtonDown("Toggle Flashlight");
  holsterPress = Input::GetButtonDown("Holster Weapon");
  dropPress = Input::GetButtonDown("Drop Weapon");
  bulletTimePress = Input::GetButtonDown("Bullet Time");
  deadzonePress = Input::GetButtonDown("Toggle Deadzone Aiming");
  selectNextPress = VirtualInput::WentDown("Select Next Weapon");
  selectPrevPress = VirtualInput::WentDown("Select Previous Weapon");
  selectGrenPress = VirtualInput::WentDown("Select Next Grenade");

  // The position in this array is the number in the button's name, so the order must stay 0 to 9.
  bool* const weaponKeys[] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                              &selectWeap4Press, &selectWeap5Press, &selectWeap6Press, &selectWeap7Press,
                              &selectWeap8Press, &selectWeap9Press};
  for (int i = 0; i < 10; ++i) *weaponKeys[i] = Input::GetButtonDown("Select Weapon " + std::to_string(i));
}

// The 0.25 and the 4 cancel out, and the absolute value keeps the sign: an input of -0.5 at a
// smoothed frame time of 1/60 s gives -0.25.
float InputControl::AccelerateInput(float input) const {
  return input * 0.25f * (std::fabs(input) * 4) * static_cast<float>(eng::Time::SmoothDeltaTime()) * 60;
}

eng::Vec2 InputControl::ApplyDeadzone(eng::Vec2 stick) const {
  const float length = glm::length(stick);
  // A dead zone of the whole stick leaves nothing to rescale (and would divide by zero).
  if (length < deadzone || length <= 0 || deadzone >= 1) return {0, 0};
  // Keeps the direction and rescales the length, so output rises from 0 at the edge of the dead
  // zone without a jump. With a dead zone of 0.25, a length of 0.625 becomes 0.375 / 0.75 = 0.5.
  return stick / length * ((length - deadzone) / (1 - deadzone));
}

// Below the shooter kit's readers (order 0), so the state is filled before they read it each frame.
REGISTER_COMPONENT(InputControl, -50) {
  t.Base<eng::PlayerInputState>();
  t.Field("leftHold", &InputControl::leftHold);
  t.Field("rightHold", &InputControl::rightHold);
  t.Field("forwardHold", &InputControl::forwardHold);
  t.Field("backHold", &InputControl::backHold);
  t.Field("moveXButton", &InputControl::moveXButton);
  t.Field("moveYButton", &InputControl::moveYButton);
  t.Field("deadzone", &InputControl::deadzone);
  t.Field("leftStick", &InputControl::leftStick);
  t.Property("MouseX", [](const InputControl& c) { return static_cast<double>(c.MouseX()); });
  t.Property("MouseY", [](const InputControl& c) { return static_cast<double>(c.MouseY()); });
}
