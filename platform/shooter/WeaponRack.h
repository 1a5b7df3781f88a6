#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/shooter/PlayerInputState.h"

namespace eng {

class Weapon;

/// The weapons in the player's hands, on "FPS Weapons": its direct children that carry a Weapon,
/// numbered in child order when the rack is created. Only the current weapon's object is active, and
/// only a held weapon can be current: when the current one is not held (at start, or once it is taken
/// away) the rack moves on to the next held one, and with none held it shows none (`currentWeapon` -1).
class WeaponRack : public Component {
 public:
  /// Number of the weapon in hand, -1 for none.
  int currentWeapon = 0;
  /// The input whose select-next and select-previous presses switch weapons; found on its own object
  /// or an ancestor when the scene leaves it empty.
  Ref<PlayerInputState> input;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  /// Takes weapon `index` in hand if it is held; an index outside the rack is an error and changes nothing.
  bool SelectWeapon(int index);
  /// Takes the next held weapon in hand, after the last coming back to the first.
  void SelectNext();
  /// Takes the previous held weapon in hand, before the first coming back to the last.
  void SelectPrevious();

  /// The weapon in hand, or null.
  Weapon* CurrentWeapon() const { return WeaponAt(currentWeapon); }
  /// Weapon `index`, or null outside the rack.
  Weapon* WeaponAt(int index) const;
  int WeaponCount() const { return static_cast<int>(weapons_.size()); }

 private:
  bool IsHeld(int index) const;
  /// The first held weapon stepping from `from` by `step` (wrapping, `from` itself last); -1 if none.
  int NextHeld(int from, int step) const;
  /// Makes the current weapon a held one and shows only it.
  void Refresh();
  void Show(int index);

  std::vector<Ref<Weapon>> weapons_;
};

}  // namespace eng
