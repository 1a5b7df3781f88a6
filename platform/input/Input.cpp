/*
 * Forwards static calls to the current InputSystem, which holds the touches, buttons and axes. The
 * system is looked up on every call, so nothing here keeps a pointer across a change of engine.
 */
#include "platform/input/Input.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"

namespace eng {
int Input::TouchCount() {
  const InputSystem* s = InputSystem::Current();
  return s ? static_cast<int>(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* s = InputSystem::Current();
  // Without a system the count is 0, so every index fails the range check; that check is also what
  // keeps s from being null at the final return.
  const int count = s ? static_cast<int>(s->Touches().size()) : 0;
  if (index < 0 || index >= count) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" + std::to_string(count) +
               " touches)");
    return Touch{};
  }
  // The index is known to be nonnegative here, so the cast to size_t cannot wrap.
  return s->Touches()[static_cast<size_t>(index)];
}

bool Input::GetButton(std::string_view name) {
  InputSystem* s = InputSystem::Current();
  return s && s->Button(name).Held();
}

bool Input::GetButtonDown(std::string_view name) {
  InputSystem* s = InputSystem::Current();
  return s && s->Button(name).Down();
}

bool Input::GetButtonUp(std::string_view name) {
  InputSystem* s = InputSystem::Current();
  return s && s->Button(name).Up();
}

float Input::GetAxis(std::string_view name) {
  InputSystem* s = InputSystem::Current();
  return s ? s->Axis(name) : 0.f;
}

void Input::FeedTouch(int fingerId, Vec2 position, TouchPhase phase) {
  if (InputSystem* s = InputSystem::Current()) s->FeedTouch(fingerId, position, phase);
}

void Input::FeedButton(std::string_view name, bool held) {
  if (InputSystem* s = InputSystem::Current()) s->FeedButton(name, held);
}

void Input::FeedAxis(std::string_view name, float value) {
  if (InputSystem* s = InputSystem::Current()) s->FeedAxis(name, value);
}

}  // namespace eng
