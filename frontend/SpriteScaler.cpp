#include "frontend/SpriteScaler.h"

#include "platform/engine/Application.h"
#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/SpriteRenderer.h"

namespace {

// A tenth more than the view each way, so no edge shows while the background moves.
constexpr float kMargin = 1.1f;

}  // namespace

void SpriteScaler::OnEnable() { ResizeSpriteToScreen(); }

// R sizes the background again after the window changed (desktop).
void SpriteScaler::OnUpdate() {
  if (eng::Input::GetButtonDown("R")) ResizeSpriteToScreen();
}

void SpriteScaler::ResizeSpriteToScreen() {
  auto* sprite = Object().GetComponent<eng::SpriteRenderer>();
  if (!sprite) return;
  transform().localScale = eng::Vec3(1, 1, 1);
  const eng::Vec2 bounds = sprite->WorldSize();
  const eng::Camera* camera = eng::Camera::Main();
  const float screenW = static_cast<float>(eng::Application::ScreenWidth());
  const float screenH = static_cast<float>(eng::Application::ScreenHeight());
  // Nothing to cover yet (no camera or screen) or nothing to stretch: stay at scale 1.
  if (!camera || screenW <= 0 || screenH <= 0 || bounds.x <= 0 || bounds.y <= 0) return;
  const float viewH = 2 * camera->orthographicSize;
  const float viewW = viewH / screenH * screenW;
  transform().localScale = eng::Vec3(viewW / bounds.x * kMargin, viewH / bounds.y * kMargin, 1);
}

REGISTER_COMPONENT(SpriteScaler, 0) { t.Op("ResizeSpriteToScreen", &SpriteScaler::ResizeSpriteToScreen); }
