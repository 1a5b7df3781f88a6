/*
 * Forwards each call to the current engine's InputSystem, looked up anew every time, so nothing is
 * kept here between calls. Without an engine, writes are dropped and reads give false or 0.
 */
#include "platform/input/VirtualInput.h"

#include "platform/input/InputSystem.h"

namespace eng {
void VirtualInput::Press(std::string_view name) {
  if (InputSystem* s = InputSystem::Current()) s->FeedVirtualButton(name, true);
}

void VirtualInput::Release(std::string_view name) {
  if (InputSystem* s = InputSystem::Current()) s->FeedVirtualButton(name, false);
}

bool VirtualInput::IsHeld(std::string_view name) {
  const InputSystem* s = InputSystem::Current();
  return s && s->VirtualButton(name).Latest();
}

// Reads the sampled edge, not the live state IsHeld reads, so right after a Press IsHeld is true
// while this still waits for the next sampling.
bool VirtualInput::WentDown(std::string_view name) {
  const InputSystem* s = InputSystem::Current();
  return s && s->VirtualButton(name).Down();
}

bool VirtualInput::WentUp(std::string_view name) {
  const InputSystem* s = InputSystem::Current();
  return s && s->VirtualButton(name).Up();
}

void VirtualInput::SetAxis(std::string_view name, float value) {
  if (InputSystem* s = InputSystem::Current()) s->SetVirtualAxis(name, value);
}

float VirtualInput::Axis(std::string_view name) {
  const InputSystem* s = InputSystem::Current();
  return s ? s->VirtualAxis(name) : 0.f;
}

}  // namespace eng
