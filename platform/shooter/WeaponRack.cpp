/*
 * Gathers the guns among its direct children once, at creation, and from then on refers to them by
 * index in that order. Each update takes the selection input, lets Refresh replace a current gun
 * that is no longer held and switch the gun objects so that at most one is active, then sets the
 * camera's field of view for that gun. The guns call back into the rack for the view camera, the
 * fire mode, the crosshair, impact effects and the test for what belongs to the player.
 */
#include "platform/shooter/WeaponRack.h"

#include <glm/gtx/quaternion.hpp>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/shooter/EffectLifetime.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/shooter/Weapon.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"

namespace eng {

REGISTER_COMPONENT(WeaponRack, 0) {
  t.Field("currentWeapon", &WeaponRack::currentWeapon);
  t.Field("input", &WeaponRack::input);
  t.Field("crosshair", &WeaponRack::crosshair);
  t.Field("crosshairColor", &WeaponRack::crosshairColor);
  t.Field("crosshairScale", &WeaponRack::crosshairScale);
  t.Field("fireModeKey", &WeaponRack::fireModeKey);
  t.Field("autoFireDelay", &WeaponRack::autoFireDelay);
  t.Field("fleshImpact", &WeaponRack::fleshImpact);
  t.Field("dummyTargetImpact", &WeaponRack::dummyTargetImpact);
  t.Field("helicopterImpact", &WeaponRack::helicopterImpact);
  t.Field("defaultImpact", &WeaponRack::defaultImpact);
  t.Field("impactSeconds", &WeaponRack::impactSeconds);
  t.Property("weaponCount", [](const WeaponRack& r) { return r.WeaponCount(); });
  t.Property("current", [](const WeaponRack& r) { return Ref<Component>(r.CurrentWeapon()); });
  t.Property("player", [](const WeaponRack& r) { return Ref<Component>(r.Player()); });
  t.Property("fireMode", [](const WeaponRack& r) { return r.FireMode(); });
  t.Property("crosshairNow", [](const WeaponRack& r) { return r.CrosshairColorNow(); });
  t.Op("SelectWeapon", &WeaponRack::SelectWeapon);
  t.Op("SelectNext", &WeaponRack::SelectNext);
  t.Op("SelectPrevious", &WeaponRack::SelectPrevious);
}

void WeaponRack::OnCreate() {
  // Children without a Weapon take no index: with a gun, a lamp and a gun, the guns are 0 and 1.
  for (Transform* child : transform().Children())
    if (auto* weapon = child->Object().GetComponent<Weapon>()) weapons_.emplace_back(weapon);
  if (!input) input = Object().GetComponentInParent<PlayerInputState>();
  camera_ = Object().GetComponentInParent<Camera>();
  // Read before ApplyZoom first writes to the camera; taken later, a zoomed value could be kept as
  // the normal one.
  if (Camera* camera = camera_.Get()) normalFieldOfView_ = camera->fieldOfView;
  crosshairNow_ = crosshairColor;
}

void WeaponRack::OnStart() {
  // -1 is allowed and means no weapon; Refresh then picks the first one held.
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
  // Runs every frame because `held` is a plain field that can change at any time. It must come
  // before the zoom, which reads the current weapon.
  Refresh();
  ApplyZoom();
}

void WeaponRack::ApplyZoom() {
  Camera* camera = camera_.Get();
  if (!camera) return;
  const Weapon* weapon = CurrentWeapon();
  // Written every frame, so letting go of the zoom or changing guns restores the normal view
  // without a separate step. Any other value set on this camera is overwritten here.
  camera->fieldOfView = weapon && weapon->IsZoomed() ? weapon->zoomFieldOfView : normalFieldOfView_;
}

Camera* WeaponRack::ViewCamera() const { return camera_.Get(); }

PlayerBody* WeaponRack::Player() const { return Object().GetComponentInParent<PlayerBody>(); }

// A missing key or any stored value other than 2 counts as mode 1.
int WeaponRack::FireMode() const { return ProgressStore::Get().GetInt(fireModeKey, 1) == 2 ? 2 : 1; }

bool WeaponRack::IsPartOfPlayer(const SceneObject& object) const {
  // Without a player body the rack's topmost ancestor stands for the player.
  const PlayerBody* player = Player();
  const SceneObject* root = &Object();
  if (player) root = &player->Object();
  else
    while (root->Parent()) root = root->Parent();
  // Starts at the object itself, so the root counts as part of the player as well as everything
  // below it.
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

void WeaponRack::ShowCrosshair(bool onTarget, const Color& reticle) {
  // The colour is kept even without an image, so `crosshairNow` still reports it.
  crosshairNow_ = onTarget ? reticle : crosshairColor;
  if (Image* image = crosshair.Get()) image->color = crosshairNow_;
}

void WeaponRack::LeaveImpact(const std::string& tag, const Vec3& point, const Vec3& normal) {
  const TemplateRef* effect = &defaultImpact;
  if (tag == "Flesh") effect = &fleshImpact;
  else if (tag == "DummyTarget") effect = &dummyTargetImpact;
  else if (tag == "Helicopter") effect = &helicopterImpact;
  // A tag whose own effect is left empty falls back to the default one; if that is empty too, no
  // effect is made.
  if (!*effect) effect = &defaultImpact;
  if (!*effect) return;
  const float length = glm::length(normal);
  // Turns the effect's +z axis to point out of the surface. A zero normal cannot be normalized, so
  // the effect then stays unturned.
  const Quat facing = length > 0 ? glm::rotation(Vec3(0, 0, 1), normal / length) : Quat(1, 0, 0, 0);
  SceneObject* copy = GetEngine().Instantiate(*effect, point, facing);
  if (!copy) return;
  // An effect that brings its own lifetime keeps it.
  if (!copy->GetComponent<EffectLifetime>()) copy->AddComponent<EffectLifetime>()->seconds = impactSeconds;
}

bool WeaponRack::SelectWeapon(int index) {
  if (index < 0 || index >= WeaponCount()) {
    Log::Error("WeaponRack on \"" + Object().Path() + "\": no weapon " + std::to_string(index) + " (it has " +
               std::to_string(WeaponCount()) + ")");
    return false;
  }
  // A gun the player lacks is an ordinary refusal and is not logged, unlike an index outside the
  // rack. The current weapon stays as it was.
  if (!IsHeld(index)) return false;
  currentWeapon = index;
  Show(index);
  return true;
}

void WeaponRack::SelectNext() {
  const int next = NextHeld(currentWeapon, 1);
  // A negative result means no gun is held, so the selection is left alone.
  if (next >= 0) SelectWeapon(next);
}

void WeaponRack::SelectPrevious() {
  const int previous = NextHeld(currentWeapon, -1);
  if (previous >= 0) SelectWeapon(previous);
}

Weapon* WeaponRack::WeaponAt(int index) const {
  // A valid index can still give null when the gun's object has been destroyed, so callers check
  // the result.
  if (index < 0 || index >= WeaponCount()) return nullptr;
  return weapons_[static_cast<size_t>(index)].Get();
}

bool WeaponRack::IsHeld(int index) const {
  const Weapon* weapon = WeaponAt(index);
  return weapon && weapon->held;
}

int WeaponRack::NextHeld(int from, int step) const {
  const int n = WeaponCount();
  // Starts just outside the list so that the first step lands on an end: with 4 guns, going
  // forward tries 0 first and going back tries 3.
  if (from < 0 || from >= n) from = step > 0 ? -1 : n;
  for (int k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative in C++, hence the second one: from 0 a step
    // of -1 among 4 gives -1, then 3. The last k comes back to `from`, so the only gun held finds
    // itself.
    const int i = ((from + step * k) % n + n) % n;
    if (IsHeld(i)) return i;
  }
  return -1;
}

void WeaponRack::Refresh() {
  // With no gun held this becomes -1, which matches no index, so Show switches every gun off.
  if (!IsHeld(currentWeapon)) currentWeapon = NextHeld(currentWeapon, 1);
  Show(currentWeapon);
}

void WeaponRack::Show(int index) {
  // Comparing first means SetActive is called only on guns whose state really changes, although
  // this runs every frame.
  for (int i = 0; i < WeaponCount(); ++i)
    if (Weapon* weapon = WeaponAt(i); weapon && weapon->Object().ActiveSelf() != (i == index))
      weapon->Object().SetActive(i == index);
}

}  // namespace eng
