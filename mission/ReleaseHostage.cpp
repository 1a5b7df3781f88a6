/*
 * Leads a group of hostages after the player once the trigger is entered. OnTriggerEnter sets the
 * release flag that OnUpdate waits for, and starts WaitToEnd, whose delay runs independently of
 * the walking.
 */
#include "mission/ReleaseHostage.h"

#include <glm/geometric.hpp>

#include "platform/engine/AnimationPlayer.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"

namespace {

constexpr double kShowDelay = 0.8;

}  // namespace

void ReleaseHostage::OnTriggerEnter(eng::Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  release = true;
  StartSequence(WaitToEnd());
}

eng::Sequence ReleaseHostage::WaitToEnd() {
  co_await eng::WaitGame{kShowDelay};
  // A spot without children has nothing to show, and Child(0) needs one to exist.
  if (transform().Children().empty()) co_return;
  transform().Child(0)->Object().SetActive(true);
}

void ReleaseHostage::OnUpdate() {
  if (!release) return;
  eng::SceneObject* leader = player.Get();
  if (!leader) return;
  const eng::Vec3 goal = leader->transform().Position();
  const float step = moveSpeed * static_cast<float>(eng::Time::DeltaTime());
  for (const eng::ObjectRef& ref : soilders) {
    eng::SceneObject* hostage = ref.Get();
    if (!hostage) continue;
    eng::Transform& t = hostage->transform();
    t.LookAt(goal);
    if (auto* animation = hostage->GetComponentInChildren<eng::AnimationPlayer>()) animation->Play("walk");
    const eng::Vec3 from = t.Position();
    const float distance = glm::distance(from, goal);
    // Landing on the goal when it is within one step prevents overshoot and keeps a zero distance
    // out of the division. At speed 1.5 over 0.1 s the step is 0.15, a twentieth of a 3-unit gap.
    t.SetPosition(distance <= step ? goal : from + (goal - from) * (step / distance));
  }
}

REGISTER_COMPONENT(ReleaseHostage, 0) {
  t.Field("soilders", &ReleaseHostage::soilders);
  t.Field("moveSpeed", &ReleaseHostage::moveSpeed);
  t.Field("release", &ReleaseHostage::release);
  t.Field("player", &ReleaseHostage::player);
  t.Op("WaitToEnd", &ReleaseHostage::WaitToEnd);
}
