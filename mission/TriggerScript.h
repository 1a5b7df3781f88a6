#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace eng {
class Button;
class MapMarker;
}  // namespace eng

class GameManager;
class UIManager;

// A mission trigger zone: a trigger box with this component. The level number tells the zone what it
// is: in levels 3 and 6 the "SniperDiedConfirmed" zone that confirms the sniper's body, in level 8 a
// bomb zone where the bomb button can be pressed, in level 9 the anti-aircraft gun that explosives
// wear down. The zone sets itself up half a second after the scene starts, once the mission
// controller has finished its own start-up, and is inert until then.
class TriggerScript : public eng::Component {
 public:
  eng::Ref<UIManager> uiController;
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::MapMarker> onMap;
  // The button pressable while the player is inside: level 8's bomb button (taken at run time), or one
  // the scene sets (level 5's defuse control).
  eng::Ref<eng::Button> dropBomb;
  // Level 8: the mission controller's level8bool, copied every frame (false once a bomb went off).
  bool destroycamps = false;
  int healthOfRadar = 0;
  int index = 0;
  // Health taken from the gun by each explosive that enters.
  int damage = 50;
  // Level 9: the gun still stands.
  bool stopUpdateBool = true;
  eng::ObjectRef explosion;
  eng::ObjectRef postExplosion;
  eng::ObjectRef blastSound;
  // Cleared once an enemy body part has entered the zone.
  bool diedSniperBool = true;

  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // The delayed set-up: finds the mission controller and the interface, and what the level needs.
  void Starting();
  // Takes the zone's marker off the map for good.
  void DestroyCamps();

 private:
  void BlowUpGun();
  // Level 8: whether this zone's bomb is the next to plant, so the bomb button may be pressed here.
  bool BombsTurn() const;

  // Level 8: which of the mission controller's drop points lies in this zone (-1: none does).
  int bombSlot_ = -1;
};
