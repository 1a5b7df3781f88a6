#pragma once

#include <string_view>

#include "platform/input/Touch.h"

namespace eng {

/// The current engine's input, as game code reads it, and the feeding side that the desktop backend
/// and the scenario runner call. Reads see the state sampled at the start of the frame; what is fed
/// shows from the next sampling on. Without an engine every read is released / 0 and feeds are dropped.
class Input {
 public:
  /// Number of touches this frame.
  static int TouchCount();
  /// Touch `index` of this frame; an index out of range logs an error and gives an empty touch
  /// (finger id -1, phase Canceled).
  static Touch GetTouch(int index);

  /// Whether the engine button is held this frame.
  static bool GetButton(std::string_view name);
  /// Whether the engine button went down at this frame's sampling.
  static bool GetButtonDown(std::string_view name);
  /// Whether the engine button went up at this frame's sampling.
  static bool GetButtonUp(std::string_view name);
  /// The value of the engine axis this frame.
  static float GetAxis(std::string_view name);

  /// Reports a finger event (backend); pixels, origin bottom-left.
  static void FeedTouch(int fingerId, Vec2 position, TouchPhase phase);
  /// Reports the held state of an engine button (backend).
  static void FeedButton(std::string_view name, bool held);
  /// Reports the value of an engine axis, kept until fed again (backend; per-frame deltas such as
  /// "Mouse X" are fed every frame, 0 included).
  static void FeedAxis(std::string_view name, float value);
};

}  // namespace eng
