/*
 * Passes fire and zoom requests on to the InputControl of the "FPS Player" object, which is looked
 * up once at start. Without it, fireButton and zoomCount still change but no hold is set. The hold
 * and zoomCount are written together, so that the next toggle starts from the right side.
 */
#include "controls/WeaponControl.h"

#include "controls/InputControl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

bool WeaponControl::fireButton = false;

namespace {
constexpr int kZoomedOut = 1;
constexpr int kZoomedIn = 2;
}  // namespace

void WeaponControl::OnStart() {
  if (eng::SceneObject* player = GetEngine().Find("FPS Player")) InputControlComponent = player->GetComponent<InputControl>();
  if (const InputControl* input = InputControlComponent.Get()) {
    fire = input->fireHold;
    zoom = input->zoomHold;
  }
}

void WeaponControl::SetFire(bool fires) {
  if (InputControl* input = InputControlComponent.Get()) input->fireHold = fires;
  fireButton = fires;
}

void WeaponControl::SetZoom() {
  InputControl* input = InputControlComponent.Get();
  // Starting from 1, a tap sets the hold and stores 2, and the next clears it and stores 1.
  if (zoomCount == kZoomedIn) {
    if (input) input->zoomHold = false;
    zoomCount = kZoomedOut;
  } else if (zoomCount == kZoomedOut) {
    if (input) input->zoomHold = true;
    zoomCount = kZoomedIn;
  }
}

bool WeaponControl::ZoomHeld() const {
  // Reads the hold itself, not zoomCount, so the answer is false while there is no InputControl.
  const InputControl* input = InputControlComponent.Get();
  return input && input->zoomHold;
}

void WeaponControl::SetZoomHeld(bool zoomed) {
  if (InputControl* input = InputControlComponent.Get()) input->zoomHold = zoomed;
  zoomCount = zoomed ? kZoomedIn : kZoomedOut;
}

REGISTER_COMPONENT(WeaponControl, 0) {
  t.Property("fireButton", [](const WeaponControl&) { return WeaponControl::fireButton; });
  t.Property("zoomCount", [](const WeaponControl& w) { return w.ZoomCount(); });
  t.Op("SetFire", &WeaponControl::SetFire);
  t.Op("SetZoom", &WeaponControl::SetZoom);
  t.Op("SetZoomHeld", &WeaponControl::SetZoomHeld);
}
