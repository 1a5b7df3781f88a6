/*
 * Applies one small turn about the vertical axis to both the camera's offset from the target and
 * its rotation, so distance, height and framing hold.
 */
#include "mission/RotateCutSceneCam.h"

#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"

namespace {
constexpr float kDegreesPerSecond = 10.0f;
}

void RotateCutSceneCam::OnUpdate() {
  eng::SceneObject* pivot = target.Get();
  if (!pivot) return;
  // At 10 degrees per second a full circle takes 36 seconds.
  const float degrees = kDegreesPerSecond * static_cast<float>(eng::Time::DeltaTime());
  const eng::Quat turn = glm::angleAxis(glm::radians(degrees), eng::Vec3(0, 1, 0));
  const eng::Vec3 centre = pivot->transform().Position();
  eng::Transform& self = transform();
  self.SetPosition(centre + turn * (self.Position() - centre));
  self.SetRotation(turn * self.Rotation());
}

REGISTER_COMPONENT(RotateCutSceneCam, 0) { t.Field("target", &RotateCutSceneCam::target); }
