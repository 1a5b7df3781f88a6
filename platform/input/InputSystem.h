#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/input/ButtonState.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchTracker.h"

namespace eng {

/// The engine's input: raw touches, the named engine buttons and axes of content/input.json, and the
/// virtual buttons and axes that on-screen controls press and move. Backends and on-screen controls
/// feed it at any time; at input sampling (stage 2) it turns what was fed into this frame's state, so
/// every component sees the same touches, engine buttons and edges all frame long. Only the held state
/// of a virtual button follows its control at once (see VirtualInput).
class InputSystem : public EngineSystem {
 public:
  /// Reads the engine names from input.json of the engine's content folder.
  explicit InputSystem(Engine& engine);
  /// The input system of the current engine, or null when there is no engine.
  static InputSystem* Current();

  /// Samples touches, engine buttons and axes, and virtual buttons for this frame.
  void OnFrameStart() override;

  /// This frame's touches.
  const std::vector<Touch>& Touches() const { return touches_.Touches(); }
  /// Queues a finger event from the backend.
  void FeedTouch(int fingerId, Vec2 position, TouchPhase phase) { touches_.Feed(fingerId, position, phase); }

  /// Whether `name` is an engine button of input.json.
  bool HasButton(std::string_view name) const { return buttons_.contains(name); }
  /// Whether `name` is an engine axis of input.json.
  bool HasAxis(std::string_view name) const { return axes_.contains(name); }
  /// The sampled state of an engine button; an undefined name logs one error and reads released.
  const ButtonState& Button(std::string_view name);
  /// The sampled value of an engine axis; an undefined name logs one error and reads 0.
  float Axis(std::string_view name);
  /// Queues the held state of an engine button (an undefined name logs one error and is ignored).
  void FeedButton(std::string_view name, bool held);
  /// Sets the value an engine axis takes from the next sampling on (it keeps it until fed again).
  void FeedAxis(std::string_view name, float value);

  /// The state of a virtual button: Latest() is held now, Down()/Up() the sampled edges (released
  /// when it was never pressed).
  const ButtonState& VirtualButton(std::string_view name) const;
  /// Queues a press or release of a virtual button, creating it on first use.
  void FeedVirtualButton(std::string_view name, bool held);
  /// The current value of a virtual axis (0 when it was never set).
  float VirtualAxis(std::string_view name) const;
  /// Sets a virtual axis at once, creating it on first use.
  void SetVirtualAxis(std::string_view name, float value);

  /// Names the device's own keys and buttons for an on-screen control ("W / Up"), by the control's
  /// virtual button name or the operation its button calls. A desktop backend sets them; on a touch
  /// screen there are none.
  void SetControlHint(std::string_view control, std::string keys);
  /// The keys named for `control`; empty when there are none.
  std::string_view ControlHint(std::string_view control) const;
  /// Counts changes of the named keys, so what shows them can follow.
  int ControlHintsRevision() const { return hintsRevision_; }

  /// Which presses a waiting press-to-bind takes: while it wants them, a backend hands the device's
  /// presses of those kinds to FeedPress (BackendInput::Press) instead of to the controls they are bound to.
  enum class PressWanted { None, KeysAndPads, All };
  void WantPresses(PressWanted wanted) { pressWanted_ = wanted; }
  PressWanted WantedPresses() const { return pressWanted_; }
  /// Queues a press (an eng::InputCode); the next sampling makes it one of the frame's Presses().
  void FeedPress(int code) { fedPresses_.push_back(code); }
  /// This frame's presses, in the order they came.
  const std::vector<int>& Presses() const { return presses_; }
  /// Counts changes of the player's bindings (remapping), so a backend knows to read them again.
  void BindingsChanged() { ++bindingsRevision_; }
  int BindingsRevision() const { return bindingsRevision_; }

 private:
  struct AxisState {
    float fed = 0;
    float value = 0;
  };

  void LoadNames(const std::string& file);
  /// Logs the error for an undefined engine name once per kind and name.
  void ReportUndefined(const char* kind, std::string_view name);

  std::string namesFile_;
  TouchTracker touches_;
  std::map<std::string, ButtonState, std::less<>> buttons_;
  std::map<std::string, AxisState, std::less<>> axes_;
  std::map<std::string, ButtonState, std::less<>> virtualButtons_;
  std::map<std::string, float, std::less<>> virtualAxes_;
  std::map<std::string, std::string, std::less<>> controlHints_;
  std::set<std::string, std::less<>> reported_;
  PressWanted pressWanted_ = PressWanted::None;
  std::vector<int> fedPresses_;
  std::vector<int> presses_;
  int bindingsRevision_ = 0;
  int hintsRevision_ = 0;
};

}  // namespace eng
