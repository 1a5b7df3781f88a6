#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/input/Touch.h"

namespace eng {

/// One piece of input from outside the game, as it enters the engine through BackendInput: what a
/// recording keeps and a replay delivers again.
struct InputEvent {
  enum class Kind {
    Touch,          ///< a finger: `finger`, `phase`, `point`
    EngineButton,   ///< an engine button of input.json: `name`, `held`
    EngineAxis,     ///< an engine axis of input.json: `name`, `value`
    VirtualButton,  ///< a virtual button pressed by the backend itself: `name`, `held`
    VirtualAxis,    ///< a virtual axis set by the backend itself: `name`, `value`
    Stick,          ///< the on-screen movement stick driven directly (a game pad): `phase`, `point`
    AppPause,       ///< the application goes to the background
    AppResume,      ///< and comes back
    AppQuit,        ///< the player quits (the game hears it at the frame's end)
    Call,           ///< an operation of a component, pressed outside the game's own widgets (an ad's button)
    Press,          ///< a key, mouse button or pad button (`finger` holds its eng::InputCode) for whatever waits for one
  };

  Kind kind = Kind::Touch;
  /// The finger; for Press the input's code.
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  /// Layout units (eng::LayoutSpace), so a recording reads the same at any screen size.
  Vec2 point{0, 0};
  /// Button or axis name; for Call the operation.
  std::string name;
  bool held = false;
  float value = 0;
  /// Call: the object's path and the component's type.
  std::string target;
  std::string type;
};

/// Hears every InputEvent as it enters the engine (a recorder).
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void OnInput(const InputEvent& event) = 0;
};

}  // namespace eng
