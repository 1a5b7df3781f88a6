#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/client/Binding.h"
#include "platform/input/InputCode.h"

namespace client {

/// The desktop's keys, mouse buttons and game-pad buttons for the game's controls: the actions the
/// player binds on the settings screen (saved, state/BindingKeys.h), over the keys with a fixed meaning.
/// Inputs are eng::InputCode numbers, which for keys are SDL's scancodes; docs/controls.md lists the
/// defaults.
class KeyBindings {
 public:
  /// The table the saved bindings make now.
  static KeyBindings FromSaved();

  /// The binding of an input, or null.
  const Binding* For(int code) const;
  const Binding* ForKey(SDL_Scancode key) const { return For(static_cast<int>(key)); }
  const Binding* ForMouseButton(Uint8 button) const { return For(eng::InputCode::kMouse + button); }
  const Binding* ForPadButton(SDL_GameControllerButton button) const { return For(eng::InputCode::kPad + button); }
  /// Every bound input with its binding: the actions' inputs in the actions' order, then the fixed
  /// keys and pad buttons no action has taken.
  const std::vector<std::pair<int, Binding>>& Entries() const { return entries_; }
  /// What the mouse buttons and keys that reach each on-screen control are called ("Left click",
  /// "W / Up"), by the control's virtual button name, or by the operation a key taps.
  std::map<std::string, std::string> ControlHints() const;

 private:
  std::vector<std::pair<int, Binding>> entries_;
};

}  // namespace client
