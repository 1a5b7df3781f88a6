/*
 * Connects an enemy's damage to the mission's kill count and the display. OnEnable looks up the
 * controller and marker that OnKilled uses later, while OnHitTaken refreshes the bar. The marker
 * is hidden even when no controller was found to count the kill.
 */
#include "mission/SoldierDamage.h"

#include <string>

#include "mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/minimap/MapMarker.h"
#include "platform/ui/Image.h"

void SoldierDamage::OnEnable() {
  eng::SceneObject* manager = GetEngine().Find("GameManager");
  gameManager = manager ? manager->GetComponent<GameManager>() : nullptr;
  onMap = Object().GetComponent<eng::MapMarker>();
}

void SoldierDamage::OnHitTaken() {
  // With the scale at 300, 150 hit points fill half the bar.
  if (eng::Image* bar = enemyHealthBar.Get()) bar->SetFillAmount(hitPoints / kHealthBarScale);
}

void SoldierDamage::OnKilled() {
  HideHealthBar();
  GameManager* manager = gameManager.Get();
  if (!manager) {
    eng::Log::Error("SoldierDamage on \"" + Object().Path() +
                    "\": no GameManager on the scene object \"GameManager\"; the kill is not counted");
  } else {
    // Raised before the call so that EnemiesKilled runs with this kill included.
    ++manager->currentlyKilledEnemies;
    manager->EnemiesKilled();
  }
  HideHealthBar();
  // Also when the map does not show him right now (off its edge, or hidden): the dead leave it for good.
  if (eng::MapMarker* marker = onMap.Get()) marker->Hide();
  // Fetched again because EnemiesKilled has run mission code since the first lookup.
  if ((manager = gameManager.Get()))
    eng::Log::Info("Kill Count: " + std::to_string(manager->currentlyKilledEnemies));
}

void SoldierDamage::HideHealthBar() {
  if (eng::Image* bar = enemyHealthBar.Get()) bar->Object().SetActive(false);
}

REGISTER_COMPONENT(SoldierDamage, 0) {
  t.Base<eng::EnemyDamage>();
  t.Field("gameManager", &SoldierDamage::gameManager);
  t.Field("onMap", &SoldierDamage::onMap);
  t.Field("enemyHealthBar", &SoldierDamage::enemyHealthBar);
}
