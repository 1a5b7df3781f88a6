#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/PersistentCall.h"
#include "platform/ui/PointerHandler.h"

namespace eng {

/// A push button. A finger going down on it runs `onPress` and shows the pressed look; coming up runs
/// `onRelease`, and when it comes up over the button also `onClick` (after `onRelease`). A button that
/// is not interactable ignores touches but still keeps them from the widgets below it.
class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  PersistentCallList onClick;
  PersistentCallList onPress;
  PersistentCallList onRelease;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Runs `onClick` when the button is interactable (the scenario runner presses buttons this way).
  void Click();
  /// Whether a finger holds the button down.
  bool IsPressed() const { return !fingers_.empty(); }
  /// The tint of the button's graphic now: disabled, pressed or normal.
  Color CurrentColor() const;

  void OnPointerDown(const Touch& touch) override;
  void OnPointerUp(const Touch& touch) override;
  void OnPointerClick(const Touch& touch) override;
  void OnDisable() override;

 private:
  std::vector<int> fingers_;  // fingers holding the button down
  int releasedFinger_ = -1;   // the finger just released, whose release may still end in a click
};

}  // namespace eng
