#pragma once

#include "platform/engine/Handle.h"
#include "platform/shooter/EnemyDamage.h"

namespace eng {
class Image;
class MapMarker;
}  // namespace eng

class GameManager;

// The kit's enemy damage with the game's kill report: the enemy's health bar, the kill counted by the
// mission controller, and the enemy's map marker taken off the mini-map. Each enemy reports one kill,
// on the hit that kills it; later hits on the dead enemy are ignored by the kit.
class SoldierDamage : public eng::EnemyDamage {
 public:
  // The health bar shows the hit points on this fixed scale.
  static constexpr float kHealthBarScale = 300;

  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::MapMarker> onMap;
  eng::Ref<eng::Image> enemyHealthBar;

  // Finds the mission controller on "GameManager" and the enemy's own map marker.
  void OnEnable() override;

 protected:
  void OnHitTaken() override;
  void OnKilled() override;

 private:
  void HideHealthBar();
};
