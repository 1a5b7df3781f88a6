#pragma once

#include <string_view>

namespace eng {

/// The cross-platform virtual input layer of the current engine: named buttons and axes that
/// on-screen controls press and move, read by the game like hardware. Names are created on first use.
/// Held follows presses and releases at once, so a control pressed by this frame's touch is held
/// while that touch is still in its began phase. Went-down and went-up are sampled at the start of each
/// frame (stage 2): a press during frame N reads went-down in frame N+1 only. A press and release within
/// one frame give went-down in the next frame and went-up in the one after. Axes change at once.
class VirtualInput {
 public:
  /// Presses the virtual button: held at once, went-down at the next sampling.
  static void Press(std::string_view name);
  /// Releases the virtual button: released at once, went-up at the next sampling.
  static void Release(std::string_view name);
  /// Whether the virtual button is held now.
  static bool IsHeld(std::string_view name);
  /// Whether the virtual button went down at this frame's sampling.
  static bool WentDown(std::string_view name);
  /// Whether the virtual button went up at this frame's sampling.
  static bool WentUp(std::string_view name);
  /// Sets a virtual axis; readers see the value at once.
  static void SetAxis(std::string_view name, float value);
  /// The value of a virtual axis (0 when never set).
  static float Axis(std::string_view name);
};

}  // namespace eng
