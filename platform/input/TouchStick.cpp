/*
 * Turns a finger's distance from where it came down into two virtual axes. Begin sets the centre,
 * Drag measures from it and End returns to zero; all three go through Write, which keeps the
 * stick's own value and the axes equal.
 */
#include "platform/input/TouchStick.h"

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/input/VirtualInput.h"

namespace eng {

REGISTER_COMPONENT(TouchStick, 0) {
  t.Field("horizontalAxisName", &TouchStick::horizontalAxisName);
  t.Field("verticalAxisName", &TouchStick::verticalAxisName);
  t.Field("range", &TouchStick::range);
  t.Property("held", [](const TouchStick& s) { return s.IsHeld(); });
  t.Property("horizontal", [](const TouchStick& s) { return s.Value().x; });
  t.Property("vertical", [](const TouchStick& s) { return s.Value().y; });
  t.Op("End", &TouchStick::End);
}

void TouchStick::Begin(Vec2 screenPos) {
  if (range <= 0)
    Log::Error("TouchStick on \"" + Object().Path() + "\": range must be above 0 pixels; the stick reads (0, 0)");
  held_ = true;
  centre_ = screenPos;
  Write(Vec2(0, 0));
}

void TouchStick::Drag(Vec2 screenPos) {
  if (!held_) return;
  // Without this a range of 0 would divide by zero; the value stays at the (0, 0) Begin wrote.
  if (range <= 0) return;
  Vec2 v = (screenPos - centre_) / range;
  const float length = glm::length(v);
  // With range 100, a drag of (30, 40) gives (0.3, 0.4); (300, 400) gives (3, 4), length 5, cut to
  // (0.6, 0.8).
  if (length > 1) v /= length;
  Write(v);
}

void TouchStick::End() {
  held_ = false;
  Write(Vec2(0, 0));
}

float TouchStick::GetAxis(std::string_view name) const {
  if (name == horizontalAxisName) return value_.x;
  if (name == verticalAxisName) return value_.y;
  return 0;
}

// A stick hidden under a finger would otherwise keep the player walking.
void TouchStick::OnDisable() {
  if (held_) End();
}

void TouchStick::Write(Vec2 value) {
  value_ = value;
  VirtualInput::SetAxis(horizontalAxisName, value.x);
  VirtualInput::SetAxis(verticalAxisName, value.y);
}

}  // namespace eng
