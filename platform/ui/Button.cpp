#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(Button, 0) {
  t.Field("interactable", &Button::interactable);
  t.Field("onClick", &Button::onClick);
  t.Field("onPress", &Button::onPress);
  t.Field("onRelease", &Button::onRelease);
  t.Field("normalColor", &Button::normalColor);
  t.Field("pressedColor", &Button::pressedColor);
  t.Field("disabledColor", &Button::disabledColor);
  t.Property("pressed", [](const Button& b) { return b.IsPressed(); });
  t.PressOp("Click", &Button::Click);
}

void Button::Click() {
  if (interactable) onClick.Invoke();
}

Color Button::CurrentColor() const {
  if (!interactable) return disabledColor;
  return IsPressed() ? pressedColor : normalColor;
}

void Button::OnPointerDown(const Touch& touch) {
  if (!interactable) return;
  fingers_.push_back(touch.fingerId);
  onPress.Invoke();
}

// A press that began while interactable is always released, so whatever onPress held down is let go.
void Button::OnPointerUp(const Touch& touch) {
  const auto it = std::find(fingers_.begin(), fingers_.end(), touch.fingerId);
  if (it == fingers_.end()) return;
  fingers_.erase(it);
  releasedFinger_ = touch.fingerId;
  onRelease.Invoke();
}

// Only a press this button took can end in a click.
void Button::OnPointerClick(const Touch& touch) {
  if (touch.fingerId != releasedFinger_) return;
  releasedFinger_ = -1;
  Click();
}

void Button::OnDisable() {
  fingers_.clear();
  releasedFinger_ = -1;
}

}  // namespace eng
