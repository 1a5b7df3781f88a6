#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "app/client/Binding.h"

namespace client {

/// The desktop's keys, mouse buttons and game-pad buttons for the game's controls; docs/controls.md
/// lists the same table.
class KeyBindings {
 public:
  /// The binding of a key, or null.
  static const Binding* ForKey(SDL_Scancode key);
  /// The binding of a game-pad button, or null.
  static const Binding* ForPadButton(SDL_GameControllerButton button);
  /// Left click while looking with the mouse (fire), right click (zoom).
  static const Binding& Fire();
  static const Binding& Zoom();
  /// Every key with its binding, for the documentation and the tests.
  static const std::vector<std::pair<SDL_Scancode, Binding>>& Keys();
  /// What the mouse buttons and keys that reach each on-screen control are called ("Left click",
  /// "W / Up"), by the control's virtual button name, or by the operation a key taps.
  static std::map<std::string, std::string> ControlHints();
};

}  // namespace client
