#pragma once

#include <string>
#include <vector>

namespace client {

/// What a key, mouse button or game-pad button does in the game.
struct Binding {
  enum class Kind {
    /// Presses an on-screen control: the one that holds the virtual button `name` when it is shown
    /// (so the control looks pressed and runs its own events), else the virtual button itself.
    Control,
    /// Holds the engine button `name` of content/input.json.
    EngineButton,
    /// Taps the shown button whose click or press calls the first of `operations` that one has
    /// (Esc: "Pause", or "Resume" while the pause panel covers the pause button).
    Operation,
  };
  Kind kind = Kind::Control;
  std::string name;
  /// An engine button held along with a control ("Jump" with the virtual "Jump"); may be empty.
  std::string engineButton;
  std::vector<std::string> operations;
};

}  // namespace client
