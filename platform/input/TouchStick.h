#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerHandler.h"

namespace eng {

/// An on-screen movement stick. The stick's centre is where the finger came down; dragging moves the
/// knob, and the stick's value is the knob's offset divided by `range`, kept inside the unit circle
/// (no dead zone here; the game applies its own). The value is written to two virtual axes. A finger
/// that goes down on the stick's graphic drives it until it comes up.
class TouchStick : public Component, public PointerHandler {
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  /// Knob travel in screen pixels for a full deflection.
  float range = 100;

  /// A finger came down on the stick at `screenPos` (pixels, origin bottom-left).
  void Begin(Vec2 screenPos);
  /// The finger moved to `screenPos`; ignored unless the stick was begun.
  void Drag(Vec2 screenPos);
  /// The finger left the stick: the value goes back to (0, 0).
  void End();

  /// Whether a finger is on the stick.
  bool IsHeld() const { return held_; }
  /// The stick's value, each part from -1 to 1, length at most 1.
  Vec2 Value() const { return value_; }
  /// The value of one of the stick's axes by name ("Horizontal" or "Vertical" by default); 0 for others.
  float GetAxis(std::string_view name) const;

  void OnPointerDown(const Touch& touch) override { Begin(touch.position); }
  void OnPointerDrag(const Touch& touch) override { Drag(touch.position); }
  void OnPointerUp(const Touch&) override { End(); }

  /// Lets go of the stick, so a hidden stick does not keep the player moving.
  void OnDisable() override;

 private:
  void Write(Vec2 value);

  bool held_ = false;
  Vec2 centre_{0, 0};
  Vec2 value_{0, 0};
};

}  // namespace eng
