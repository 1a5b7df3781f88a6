/*
 * Registers the camera's fields, tests layers against its mask and looks up the main camera by
 * tag.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(Camera, 0) {
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("orthographic", &Camera::orthographic);
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("depth", &Camera::depth);
  t.Field("cullingMask", &Camera::cullingMask);
  t.Field("clearColor", &Camera::clearColor);
  t.Field("nearClip", &Camera::nearClip);
  t.Field("farClip", &Camera::farClip);
  t.Field("targetTexture", &Camera::targetTexture);
}

bool Camera::Renders(int layer) const {
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers are
  // refused first.
  if (layer < 0 || layer > 31) return false;
  // A mask of 5 (binary 101) shows layers 0 and 2.
  return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

Camera* Camera::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  for (Camera* c : Engine::Current().FindComponents<Camera>())
    if (c->Enabled() && c->Object().CompareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace eng
