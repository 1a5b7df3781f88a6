/*
 * Turns a press of the grenade control into a live grenade in flight. OnUpdate finds the press,
 * Throw checks the stock and works out where and how fast the grenade leaves, and Release copies
 * the template, arms the copy and sets it moving. Release is also open to callers that choose
 * their own position, velocity and fuse.
 */
#include "platform/shooter/GrenadeThrower.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/shooter/Grenade.h"

namespace eng {

REGISTER_COMPONENT(GrenadeThrower, 0) {
  t.Field("grenade", &GrenadeThrower::grenade);
  t.Field("grenadeCount", &GrenadeThrower::grenadeCount);
  t.Field("throwSpeed", &GrenadeThrower::throwSpeed);
  t.Field("throwLift", &GrenadeThrower::throwLift);
  t.Field("releaseDistance", &GrenadeThrower::releaseDistance);
  t.Field("input", &GrenadeThrower::input);
  t.Field("camera", &GrenadeThrower::camera);
  t.Op("Throw", &GrenadeThrower::Throw);
}

void GrenadeThrower::OnCreate() {
  if (!input) input = Object().GetComponentInParent<PlayerInputState>();
  if (!camera) camera = Object().GetComponentInChildren<Camera>(true);
}

void GrenadeThrower::OnUpdate() {
  const PlayerInputState* in = input.Get();
  const bool held = in && in->grenadeHold;
  // Only the change from up to down throws, so holding the control gives one grenade. `wasHeld_`
  // is updated even while time stands still, so a press begun during a pause and kept down does
  // not throw on resume.
  if (held && !wasHeld_ && Time::TimeScale() > 0) Throw();
  wasHeld_ = held;
}

SceneObject* GrenadeThrower::Throw() {
  if (grenadeCount <= 0) return nullptr;
  const Transform& view = camera ? camera->transform() : transform();
  const Vec3 forward = view.Forward();
  // Looking level along (0, 0, 1) with the default speeds gives a velocity of (0, 3, 14). The fuse
  // of -1 makes Release keep the template's own.
  SceneObject* thrown =
      Release(view.Position() + forward * releaseDistance, forward * throwSpeed + Vec3(0, throwLift, 0), -1);
  // A failed release costs no grenade.
  if (thrown) --grenadeCount;
  return thrown;
}

SceneObject* GrenadeThrower::Release(const Vec3& position, const Vec3& velocity, float fuseSeconds) {
  if (!grenade) {
    Log::Error("GrenadeThrower on \"" + Object().Path() + "\": no grenade template");
    return nullptr;
  }
  Engine& engine = GetEngine();
  SceneObject* copy = engine.Instantiate(grenade, position, Quat(1, 0, 0, 0));
  if (!copy) return nullptr;
  auto* live = copy->GetComponent<Grenade>();
  if (!live) {
    Log::Error("GrenadeThrower on \"" + Object().Path() + "\": the grenade template has no Grenade on its root");
    // The copy is already in the scene by now, so it has to be removed before giving up.
    engine.Destroy(copy);
    return nullptr;
  }
  // Arming here records the thrower, which the explosion needs to credit its damage, and keeps
  // Grenade::OnStart from arming it again without one.
  live->Arm(fuseSeconds < 0 ? live->fuseSeconds : fuseSeconds, &Object());
  if (auto* body = copy->GetComponent<Rigidbody>()) body->SetVelocity(velocity);
  // Leaving the hand it must not bounce off the thrower.
  std::vector<Collider*> own;
  Object().GetComponentsInChildren(own, true);
  auto& physics = PhysicsSystem::Of(engine);
  // Pairs each collider on the copy's root object with each one gathered from the thrower;
  // colliders on children of the copy are not covered.
  for (const auto& c : copy->Components())
    if (auto* mine = dynamic_cast<Collider*>(c.get()))
      for (Collider* player : own) physics.IgnoreCollision(*mine, *player);
  return copy;
}

}  // namespace eng
