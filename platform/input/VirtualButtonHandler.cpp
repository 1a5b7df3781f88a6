/*
 * Passes a control's press and release on to a virtual button, remembering which name it pressed
 * so that the release goes to the same one.
 */
#include "platform/input/VirtualButtonHandler.h"

#include "platform/engine/Reflect.h"
#include "platform/input/VirtualInput.h"

namespace eng {

REGISTER_COMPONENT(VirtualButtonHandler, 0) {
  t.Field("buttonName", &VirtualButtonHandler::buttonName);
  t.Property("pressed", [](const VirtualButtonHandler& h) { return h.IsPressed(); });
  t.PressOp("SetDownState", &VirtualButtonHandler::SetDownState);
  t.Op("SetUpState", &VirtualButtonHandler::SetUpState);
  t.Op("Reset", &VirtualButtonHandler::Reset);
}

void VirtualButtonHandler::SetDownState() {
  // A repeated press must not overwrite pressedName_, or the first button would never be released.
  if (pressed_) return;
  pressed_ = true;
  pressedName_ = buttonName;
  VirtualInput::Press(pressedName_);
}

void VirtualButtonHandler::SetUpState() {
  if (!pressed_) return;
  pressed_ = false;
  VirtualInput::Release(pressedName_);
}

// Releases both names, since buttonName may have changed while held; the second release goes out
// even if this handler pressed nothing.
void VirtualButtonHandler::Reset() {
  if (pressed_) VirtualInput::Release(pressedName_);
  VirtualInput::Release(buttonName);
  pressed_ = false;
}

// A control hidden while held never sends its release; without this the button would stay down.
void VirtualButtonHandler::OnDisable() { SetUpState(); }

}  // namespace eng
