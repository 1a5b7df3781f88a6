#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class GameManager;

// Sends an enemy figure from patrol point to patrol point: each time it enters a trigger tagged
// "NextPoint" it draws another point and steps towards it. Its death, wired from the scene, counts
// as a kill.
class EnemyPatroling : public eng::Component {
 public:
  eng::Ref<GameManager> gameManager;
  // The point drawn last.
  int next = 0;
  // The point the enemy is heading for.
  int current = 0;
  // At least two, or no other point can ever be drawn.
  std::vector<eng::ObjectRef> patrolingPoints;
  float speed = 1;

  void OnStart() override;
  void OnTriggerEnter(eng::Collider& other) override;

  // Heads for patrol point `moveTo`; the point already headed for is drawn again instead.
  void Patroling(int moveTo);
  // Draws another patrol point and heads for it.
  void RandomGenerate();
  // The enemy has died: one more kill, and its object goes two seconds later.
  void EnemyDied();
  // Removes the dead enemy's object.
  void RemoveBody();
};
