#pragma once

#include "platform/engine/Component.h"
#include "platform/shooter/PlayerInputState.h"

namespace eng {

/// One weapon object under the weapon rack: whether the player carries it, its zoom, its magazine and
/// reserve (the ammunition readout is `roundsLoaded` / `reserveRounds`), its hitting power and its model.
class Weapon : public Component {
 public:
  /// The player carries it and can select it.
  bool held = false;
  /// Field of view in degrees while zoomed.
  float zoomFieldOfView = 30;
  int roundsLoaded = 10;
  int reserveRounds = 30;
  int magazineSize = 10;
  float damage = 20;
  /// Rounds per second.
  float fireRate = 2;
  /// The visible model in the player's hands (the sniper scope hides it).
  ObjectRef weaponModel;
  /// The input it follows; found on its own object or an ancestor when the scene leaves it empty.
  Ref<PlayerInputState> input;

  void OnCreate() override;

  /// Whether it is in hand and the zoom control is held.
  bool IsZoomed() const;
};

}  // namespace eng
