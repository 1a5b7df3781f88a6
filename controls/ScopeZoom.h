#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class WeaponControl;

// On the sniper scope overlay: the view is zoomed while the overlay is up. Showing the scope zooms in,
// hiding it (the scope button's second press, the scope taken down at the level's end) zooms out, so
// the scope picture and the magnification always come and go together; the aim control keeps its own
// toggle beside it.
class ScopeZoom : public eng::Component {
 public:
  eng::Ref<WeaponControl> weaponControl;

  void OnEnable() override;
  void OnDisable() override;
};
