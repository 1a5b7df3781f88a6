#include "controls/InputControl.h"

#include "platform/engine/Reflect.h"

// Below the shooter kit's readers (order 0), so the state is filled before they read it each frame.
REGISTER_COMPONENT(InputControl, -50) {
  t.Base<eng::PlayerInputState>();
  t.Field("forwardHold", &InputControl::forwardHold);
}
