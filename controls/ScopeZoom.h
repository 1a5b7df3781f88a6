#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class WeaponControl;

// On the sniper scope overlay: the view is zoomed while the overlay is up. Showing the scope zooms in,
// hiding it (the scope button's second press, the scope taken down at the level's end) zooms out, so
// the scope picture and the magnification always come and go together. The aim control keeps its own
// toggle beside it; while the scope is up a tap of it cannot take the magnification away.
class ScopeZoom : public eng::Component {
 public:
  eng::Ref<WeaponControl> weaponControl;

  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
};
