/*
 * Turns the object before moving it, so each frame's step follows the new heading, with both
 * amounts scaled by the frame's time.
 */
#include "mission/Player.h"

#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"

void Player::OnUpdate() {
  const float dt = static_cast<float>(eng::Time::DeltaTime());
  const float turn = eng::Input::GetAxis("Horizontal");
  // Half axis at 60 over 0.1 s gives 3 degrees.
  transform().Rotate(eng::Vec3(0, turn * turningSpeed * dt, 0));
  const float move = eng::Input::GetAxis("Vertical");
  transform().Translate(transform().Forward() * (move * movementSpeed * dt));
}

REGISTER_COMPONENT(Player, 0) {
  t.Field("movementSpeed", &Player::movementSpeed);
  t.Field("turningSpeed", &Player::turningSpeed);
}
