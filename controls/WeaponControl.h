#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class InputControl;

// The on-screen fire and zoom controls call this: fire holds while the fire control is down, and
// each tap of the zoom control toggles aiming down the sights.
class WeaponControl : public eng::Component {
 public:
  // The last value given to SetFire.
  static bool fireButton;

  void OnStart() override;

  // Holds or releases the trigger of the player's weapon.
  void SetFire(bool fires);
  // Toggles aiming: the first tap zooms in, the next one out.
  void SetZoom();
  // Zooms in or out outright (the scope overlay holds the zoom while it is up); the next SetZoom
  // toggles from there.
  void SetZoomHeld(bool zoomed);

  int ZoomCount() const { return zoomCount; }
  // Whether the aim is zoomed in now.
  bool ZoomHeld() const;

 private:
  eng::Ref<InputControl> InputControlComponent;
  bool fire = false;
  bool zoom = false;
  int zoomCount = 1;
};
