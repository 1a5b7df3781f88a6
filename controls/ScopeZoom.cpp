/*
 * Ties the zoom hold of the referenced WeaponControl to this component being enabled.
 */
#include "controls/ScopeZoom.h"

#include "controls/WeaponControl.h"
#include "platform/engine/Reflect.h"

void ScopeZoom::OnEnable() {
  if (WeaponControl* control = weaponControl.Get()) control->SetZoomHeld(true);
}

void ScopeZoom::OnUpdate() {
  // Puts the hold back after something else cleared it, such as a SetZoom tap.
  if (WeaponControl* control = weaponControl.Get(); control && !control->ZoomHeld()) control->SetZoomHeld(true);
}

void ScopeZoom::OnDisable() {
  if (WeaponControl* control = weaponControl.Get()) control->SetZoomHeld(false);
}

REGISTER_COMPONENT(ScopeZoom, 0) { t.Field("weaponControl", &ScopeZoom::weaponControl); }
