#pragma once

namespace eng {

class PlayerBody;

/// What the game implements to hear of every hit the player takes (the level interface updates its
/// health bar and may fail the level). The implementer must be a component; the player holds it by
/// handle, so a listener that is gone is simply not told.
class PlayerDamageListener {
 public:
  /// Called after `player` has lost `damage` hit points.
  virtual void OnPlayerDamaged(PlayerBody& player, float damage) = 0;

 protected:
  ~PlayerDamageListener() = default;
};

}  // namespace eng
