#include "platform/shooter/Weapon.h"

#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(Weapon, 0) {
  t.Field("held", &Weapon::held);
  t.Field("zoomFieldOfView", &Weapon::zoomFieldOfView);
  t.Field("roundsLoaded", &Weapon::roundsLoaded);
  t.Field("reserveRounds", &Weapon::reserveRounds);
  t.Field("magazineSize", &Weapon::magazineSize);
  t.Field("damage", &Weapon::damage);
  t.Field("fireRate", &Weapon::fireRate);
  t.Field("weaponModel", &Weapon::weaponModel);
  t.Field("input", &Weapon::input);
  t.Property("zoomed", [](const Weapon& w) { return w.IsZoomed(); });
}

void Weapon::OnCreate() {
  if (!input) input = PlayerInputState::FindFor(Object());
}

bool Weapon::IsZoomed() const {
  const PlayerInputState* in = input.Get();
  return in && in->zoomHold && IsActiveAndEnabled();
}

}  // namespace eng
