#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace client {

/// Finds the on-screen controls that keys stand in for, and where to touch them. A control counts
/// only while a touch at its centre would reach it (shown, open, not covered by a panel).
class OnScreenControls {
 public:
  /// Centre of the control whose virtual button handler presses `name`.
  static std::optional<eng::Vec2> ForVirtualButton(const eng::Engine& engine, std::string_view name);
  /// Centre of an interactable button whose click or press calls an operation named `operation`.
  static std::optional<eng::Vec2> ForOperation(const eng::Engine& engine, std::string_view operation);
  /// A point of the screen where a touch reaches no control (for the mouse's look finger), if any.
  static std::optional<eng::Vec2> FreeSpot(eng::Vec2 screen);
  /// Centre of `control` when a touch there reaches it.
  static std::optional<eng::Vec2> TouchPoint(const eng::SceneObject& control);
};

}  // namespace client
