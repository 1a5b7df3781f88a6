#pragma once

#include <optional>
#include <string_view>

namespace eng {

/// One key, mouse button or game-pad button as a whole number, the same on every device and in every
/// saved file: keys by their USB HID keyboard usage (which desktop backends report as the key's
/// scancode), mouse buttons from kMouse (1 left, 2 middle, 3 right, 4 and 5 the side buttons), pad
/// buttons from kPad (0 A, 1 B, 2 X, 3 Y, 4 Back, 6 Start, 7 and 8 the stick clicks, 9 and 10 the
/// bumpers, 11 to 14 the direction pad up, down, left, right; 20 and 21 the left and right triggers).
/// 0 is no input.
class InputCode {
 public:
  static constexpr int kNone = 0;
  static constexpr int kMouse = 1000;
  static constexpr int kPad = 2000;
  static constexpr int kLeftTrigger = kPad + 20;
  static constexpr int kRightTrigger = kPad + 21;

  /// The input's name ("R", "Left Ctrl", "Left click", "Pad A"); empty for a code no device has.
  static std::string_view Name(int code);
  /// The code of a name as Name gives it.
  static std::optional<int> ByName(std::string_view name);
  /// Whether the code is a known key or mouse button / a known pad button.
  static bool IsKeyOrMouse(int code);
  static bool IsPad(int code);
};

}  // namespace eng
