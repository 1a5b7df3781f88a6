#pragma once

#include <string_view>

#include "platform/input/InputEvent.h"

namespace eng {

class Component;

/// The one door through which input from outside the game enters the current engine: the desktop
/// backend's fingers, keys, pads, window events and ad buttons, and a replay's recorded events. Each
/// event goes to the listener (a recorder) and then into the engine, so what is recorded is exactly
/// what the game was given. Touch points pass through layout units (eng::LayoutSpace, to a quarter of a
/// unit) on the way in, which makes a recorded point read back to the very same screen point.
class BackendInput {
 public:
  /// A finger event at a screen point (pixels, origin bottom-left).
  static void Touch(int finger, Vec2 screenPoint, TouchPhase phase);
  /// The held state of an engine button.
  static void EngineButton(std::string_view name, bool held);
  /// The value of an engine axis, kept until fed again.
  static void EngineAxis(std::string_view name, float value);
  /// A virtual button that the backend presses without an on-screen control.
  static void VirtualButton(std::string_view name, bool held);
  /// A virtual axis that the backend sets without an on-screen control.
  static void VirtualAxis(std::string_view name, float value);
  /// The first active movement stick: Began, Moved or Ended at a screen point.
  static void Stick(TouchPhase phase, Vec2 screenPoint);
  /// The application goes to the background (true) or comes back (false).
  static void AppPause(bool paused);
  /// The player quits; the game hears it at the end of the frame.
  static void AppQuit();
  /// A key, mouse button or pad button (eng::InputCode) went down while the input system wants presses
  /// (press-to-bind); it reaches whatever waits for one, and no control.
  static void Press(int code);
  /// Calls a registered operation without an argument on `component`.
  static void Call(Component& component, std::string_view operation);

  /// Hands the event to the listener and into the engine now.
  static void Deliver(const InputEvent& event);
  /// Queues an event for the next frame's input stage, where the backend's input comes in (replays).
  static void Post(InputEvent event);
  /// Delivers the queued events in order; the input system calls it before it samples.
  static void DeliverPosted();
  /// Forgets queued events (a new engine).
  static void DropPosted();

  /// The listener that hears every event (not owned; null for none).
  static void SetListener(InputListener* listener);
};

}  // namespace eng
