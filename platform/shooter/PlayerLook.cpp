/*
 * Turns look input into two rotations kept on two objects: the heading on the component's own
 * object, the tilt on the camera. No angle is stored. Each update reads both back from the
 * transforms, adds the scaled input and writes them through SetView, so a rotation set elsewhere
 * becomes the start of the next turn. LookAt writes the same way, with angles that ViewTowards
 * works out from a world point.
 */
#include "platform/shooter/PlayerLook.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"

namespace eng {

REGISTER_COMPONENT(PlayerLook, 0) {
  t.Field("sensitivity", &PlayerLook::sensitivity);
  t.Field("zoomedSensitivity", &PlayerLook::zoomedSensitivity);
  t.Field("maximumPitch", &PlayerLook::maximumPitch);
  t.Field("minimumPitch", &PlayerLook::minimumPitch);
  t.Field("camera", &PlayerLook::camera);
  t.Field("weapons", &PlayerLook::weapons);
  t.Field("input", &PlayerLook::input);
  t.Property("yaw", [](const PlayerLook& l) { return l.Yaw(); });
  t.Property("pitch", [](const PlayerLook& l) { return l.Pitch(); });
}

void PlayerLook::OnCreate() {
  if (!input) input = Object().GetComponentInParent<PlayerInputState>();
  if (!camera) camera = Object().GetComponentInChildren<Camera>(true);
  if (!weapons) weapons = Object().GetComponentInChildren<WeaponRack>(true);
}

float PlayerLook::TurnFactor() const {
  float factor = sensitivity * static_cast<float>(Time::TimeScale());
  // With sensitivity 2 at time scale 1, a zoom of 30 over a normal 60 and zoomedSensitivity 1 give
  // 2 × 0.5 = 1. The check on the normal field of view prevents a division by zero.
  if (const WeaponRack* rack = weapons.Get())
    if (const Weapon* weapon = rack->CurrentWeapon(); weapon && weapon->IsZoomed() && rack->NormalFieldOfView() > 0)
      factor *= weapon->zoomFieldOfView / rack->NormalFieldOfView() * zoomedSensitivity;
  return factor;
}

void PlayerLook::OnUpdate() {
  const PlayerInputState* in = input.Get();
  if (!in || (in->lookX == 0 && in->lookY == 0)) return;
  const float factor = TurnFactor();
  if (factor == 0) return;
  // Positive pitch looks down, so a positive lookY is subtracted to raise the view; a multiplier
  // of -1 turns that round.
  SetView(Yaw() + in->lookX * factor, Pitch() - in->lookY * factor * static_cast<float>(in->yAxisInvertMultiplier));
}

float PlayerLook::Yaw() const {
  const Vec3 f = transform().localRotation * Vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}

float PlayerLook::Pitch() const {
  const Camera* view = camera.Get();
  if (!view) return 0;
  const Vec3 f = view->transform().localRotation * Vec3(0, 0, 1);
  // Rounding can push f.y slightly past 1, where asin gives NaN.
  return glm::degrees(-std::asin(std::clamp(f.y, -1.0f, 1.0f)));
}

float PlayerLook::SetView(float yaw, float pitch) {
  pitch = std::clamp(pitch, minimumPitch, maximumPitch);
  transform().localRotation = EulerDegrees(Vec3(0, yaw, 0));
  if (Camera* view = camera.Get()) view->transform().localRotation = EulerDegrees(Vec3(pitch, 0, 0));
  return pitch;
}

std::optional<Vec2> PlayerLook::ViewTowards(const Vec3& point) const {
  const Camera* view = camera.Get();
  const Vec3 from = view ? view->transform().Position() : transform().Position();
  const Vec3 to = point - from;
  const float length = glm::length(to);
  // Written as a negated test so that a NaN length also ends here.
  if (!(length > 1e-5f)) return std::nullopt;
  // The heading is in the player's parent's space; the camera sits on the player's vertical axis.
  Vec3 local = to / length;
  if (const SceneObject* parent = Object().Parent()) local = glm::inverse(parent->transform().Rotation()) * local;
  return Vec2(glm::degrees(std::atan2(local.x, local.z)), glm::degrees(-std::asin(std::clamp(local.y, -1.0f, 1.0f))));
}

bool PlayerLook::LookAt(const Vec3& point) {
  const std::optional<Vec2> wanted = ViewTowards(point);
  // Exact comparison works because clamp hands back a pitch within the limits unchanged. A point
  // at the camera turns nothing and counts as success.
  return !wanted || SetView(wanted->x, wanted->y) == wanted->y;
}

}  // namespace eng
