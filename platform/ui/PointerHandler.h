#pragma once

#include "platform/input/Touch.h"

namespace eng {

/// A component that takes touches on its widget: derive from Component and PointerHandler. The
/// UiEventSystem hands a finger that goes down on the handler's graphic (or a child's) to the nearest
/// active handler on that object or above it, and keeps it there until the finger comes up, wherever
/// it moves. Positions are screen pixels, origin bottom-left.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// A finger went down on the widget.
  virtual void OnPointerDown(const Touch&) {}
  /// The finger that went down here moved (it may be outside the widget by now).
  virtual void OnPointerDrag(const Touch&) {}
  /// The finger that went down here came up or was cancelled, wherever it is.
  virtual void OnPointerUp(const Touch&) {}
  /// The finger that went down here came up over this same handler (after OnPointerUp).
  virtual void OnPointerClick(const Touch&) {}
};

}  // namespace eng
