#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/SceneObject.h"

namespace sim {

/// What the shooter kit lends the scenario runner for `aim`, `hit`, `kill` and `explode`. Until an
/// implementation is handed to ScenarioRunner::SetShooterActions, those statements fail the run with
/// "not available yet (needs the shooter kit)". Each action returns false with `why` filled when it
/// cannot be done; `stepFrame` advances one frame at the script's frame length, for actions that must
/// let the world run (an enemy falling, a blast reaching its triggers).
class ShooterActions {
 public:
  virtual ~ShooterActions() = default;
  /// Turns the player's view exactly at `target`.
  virtual bool Aim(eng::SceneObject& target, std::string& why) = 0;
  /// One player weapon hit on `target` through the kit's hit handling, with `damage` or the weapon's own.
  virtual bool Hit(eng::SceneObject& target, std::optional<double> damage, std::string& why) = 0;
  /// Player hits on `target` until its damage component reports death.
  virtual bool Kill(eng::SceneObject& target, const std::function<void()>& stepFrame, std::string& why) = 0;
  /// An explosive (tag "Metal") goes off inside or at `target`.
  virtual bool Explode(eng::SceneObject& target, const std::function<void()>& stepFrame, std::string& why) = 0;
};

}  // namespace sim
