#include "platform/shooter/Walker.h"

#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(Walker, 0) {
  t.Field("walkSpeed", &Walker::walkSpeed);
  t.Field("runSpeed", &Walker::runSpeed);
  t.Field("input", &Walker::input);
  t.Property("moving", [](const Walker& w) { return w.IsMoving(); });
  t.Property("running", [](const Walker& w) { return w.IsRunning(); });
  t.Property("speed", [](const Walker& w) { return w.Speed(); });
}

void Walker::OnCreate() {
  if (!input) input = PlayerInputState::FindFor(Object());
}

bool Walker::IsMoving() const {
  const PlayerInputState* in = input.Get();
  return in && (in->moveX != 0 || in->moveY != 0);
}

bool Walker::IsRunning() const { return IsMoving() && input->sprintHold; }

}  // namespace eng
