#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace eng {

/// Ties an on-screen control to a virtual button: the control's press and release events call
/// SetDownState and SetUpState, and the virtual button is held in between.
class VirtualButtonHandler : public Component {
 public:
  std::string buttonName;

  /// Presses the virtual button (the control went down).
  void SetDownState();
  /// Releases the virtual button if this handler pressed it (the control came up).
  void SetUpState();
  /// Puts the virtual button back to released, whoever pressed it (a panel that swallowed the release).
  void Reset();
  /// Whether this handler holds its virtual button down.
  bool IsPressed() const { return pressed_; }

  /// Releases the button if this handler holds it: a hidden control never sends its release.
  void OnDisable() override;

 private:
  bool pressed_ = false;
  std::string pressedName_;  // the name pressed, in case buttonName changes while held
};

}  // namespace eng
