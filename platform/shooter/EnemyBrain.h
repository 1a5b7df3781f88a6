#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace eng {

class EnemyDamage;
class WeaponRack;

/// An enemy soldier's behaviour: idle, patrol, alert, turn, aim and shoot at the player. Its enabled
/// flag is the enemy's life: the kit switches it off when the enemy dies.
class EnemyBrain : public Component {
 public:
  /// The enemy's damage component; found on its own object or a child when the scene leaves it empty.
  Ref<EnemyDamage> damage;
  /// The player's weapon rack ("FPS Weapons"); the player is its nearest ancestor with a PlayerBody.
  Ref<WeaponRack> playerWeapons;
};

}  // namespace eng
