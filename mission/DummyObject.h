#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Sequence.h"
#include "platform/shooter/HitReceiver.h"

namespace eng {
class BoxCollider;
class Button;
class MapMarker;
}  // namespace eng

class GameManager;
class UIManager;

// A mission object that is not a soldier: a training target, a marked building, the general's
// helicopter, any other destructible target, or a place the player has to reach (the waypoint of
// level 5, the safe spot of level 8). Its object carries a trigger volume; `targetsToDestroy` is the
// visible target with a box collider. A shot target carries this component on the shootable object
// itself, so the player's shot reaches it directly; an explosive ("Metal") entering the trigger volume
// while the object is armed blows the target up a little later. The object sets itself up half a
// second after the scene starts and reacts to nothing before that.
class DummyObject : public eng::Component, public eng::HitReceiver {
 public:
  eng::Ref<GameManager> gameManager;
  eng::Ref<UIManager> uiController;
  eng::ObjectRef targetsToDestroy;
  int index = 0;
  eng::Ref<eng::MapMarker> onMap;
  std::vector<eng::ObjectRef> explosion;
  std::vector<eng::ObjectRef> buringEffectPS;
  std::vector<eng::ObjectRef> rubble;
  std::vector<eng::ObjectRef> blastSound;
  eng::Ref<eng::Button> detonateBombButton;
  // Armed: an explosive can still destroy the target (level 5: the waypoint is still to be reached).
  bool level7Bool = true;

  void OnStart() override;
  void OnTriggerEnter(eng::Collider& other) override;
  // A shot on a training target or the helicopter destroys it.
  eng::ShotEffect OnShotHit(const eng::ShotHit& hit) override;

  // The delayed set-up: finds the mission controller, the interface and the object's marker.
  void Starting();
  // The target is destroyed: a kill, or in level 7 a building. Only the first call counts; it also
  // disarms the target, so a later explosive starts nothing.
  void Result();

  eng::Sequence WaitToDestroy();
  eng::Sequence StopExplosion();
  eng::Sequence HeliDestroy();

 private:
  eng::BoxCollider* TargetBox() const;
  void HideMarker();

  bool ready_ = false;
  bool destroyed_ = false;
};
