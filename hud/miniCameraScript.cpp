/*
 * Caches its own transform at start, then on each late update copies the target's x and z into it.
 */
#include "hud/miniCameraScript.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

void miniCameraScript::OnStart() { _transform = &Object().transform(); }

void miniCameraScript::OnLateUpdate() {
  const eng::SceneObject* target = MiniMapTarget.Get();
  // Without a target the camera stays where it last was.
  if (!target || !_transform) return;
  const eng::Vec3 at = target->transform().Position();
  _transform->SetPosition({at.x, _transform->Position().y, at.z});
}

REGISTER_COMPONENT(miniCameraScript, 0) { t.Field("MiniMapTarget", &miniCameraScript::MiniMapTarget); }
