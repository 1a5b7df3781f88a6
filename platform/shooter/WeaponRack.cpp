#include "platform/shooter/WeaponRack.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/shooter/Weapon.h"

namespace eng {

REGISTER_COMPONENT(WeaponRack, 0) {
  t.Field("currentWeapon", &WeaponRack::currentWeapon);
  t.Field("input", &WeaponRack::input);
  t.Property("weaponCount", [](const WeaponRack& r) { return r.WeaponCount(); });
  t.Property("current", [](const WeaponRack& r) { return Ref<Component>(r.CurrentWeapon()); });
  t.Op("SelectWeapon", &WeaponRack::SelectWeapon);
  t.Op("SelectNext", &WeaponRack::SelectNext);
  t.Op("SelectPrevious", &WeaponRack::SelectPrevious);
}

void WeaponRack::OnCreate() {
  for (Transform* child : transform().Children())
    if (auto* weapon = child->Object().GetComponent<Weapon>()) weapons_.emplace_back(weapon);
  if (!input) input = PlayerInputState::FindFor(Object());
}

void WeaponRack::OnStart() {
  if (currentWeapon < -1 || currentWeapon >= WeaponCount()) {
    Log::Error("WeaponRack on \"" + Object().Path() + "\": currentWeapon " + std::to_string(currentWeapon) +
               " is not a weapon of the rack (it has " + std::to_string(WeaponCount()) + ")");
    currentWeapon = -1;
  }
  Refresh();
}

void WeaponRack::OnUpdate() {
  if (const PlayerInputState* in = input.Get()) {
    if (in->selectNextPress)
      SelectNext();
    else if (in->selectPrevPress)
      SelectPrevious();
  }
  Refresh();
}

bool WeaponRack::SelectWeapon(int index) {
  if (index < 0 || index >= WeaponCount()) {
    Log::Error("WeaponRack on \"" + Object().Path() + "\": no weapon " + std::to_string(index) + " (it has " +
               std::to_string(WeaponCount()) + ")");
    return false;
  }
  if (!IsHeld(index)) return false;
  currentWeapon = index;
  Show(index);
  return true;
}

void WeaponRack::SelectNext() {
  const int next = NextHeld(currentWeapon, 1);
  if (next >= 0) SelectWeapon(next);
}

void WeaponRack::SelectPrevious() {
  const int previous = NextHeld(currentWeapon, -1);
  if (previous >= 0) SelectWeapon(previous);
}

Weapon* WeaponRack::WeaponAt(int index) const {
  if (index < 0 || index >= WeaponCount()) return nullptr;
  return weapons_[static_cast<size_t>(index)].Get();
}

bool WeaponRack::IsHeld(int index) const {
  const Weapon* weapon = WeaponAt(index);
  return weapon && weapon->held;
}

int WeaponRack::NextHeld(int from, int step) const {
  const int n = WeaponCount();
  if (from < 0 || from >= n) from = step > 0 ? -1 : n;
  for (int k = 1; k <= n; ++k) {
    const int i = ((from + step * k) % n + n) % n;
    if (IsHeld(i)) return i;
  }
  return -1;
}

void WeaponRack::Refresh() {
  if (!IsHeld(currentWeapon)) currentWeapon = NextHeld(currentWeapon, 1);
  Show(currentWeapon);
}

void WeaponRack::Show(int index) {
  for (int i = 0; i < WeaponCount(); ++i)
    if (Weapon* weapon = WeaponAt(i); weapon && weapon->Object().ActiveSelf() != (i == index))
      weapon->Object().SetActive(i == index);
}

}  // namespace eng
