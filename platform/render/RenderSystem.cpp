/*
 * Loads the render textures once, at construction, and works out camera order afresh at each call,
 * so changes of depth or of the enabled state count at once.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace eng {

REGISTER_SYSTEM(RenderSystem, 60);

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) { textures_.Load(engine.Config().contentDir); }

RenderSystem* RenderSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

std::vector<Camera*> RenderSystem::CamerasByDepth() const {
  std::vector<Camera*> cameras = engine_.FindComponents<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->Enabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* RenderSystem::ScreenCamera(const std::vector<Camera*>& byDepth) {
  Camera* painter = nullptr;
  // The first screen camera is taken whatever it shows; later ones replace it if they show layer
  // 0. Layers 5, 0, 5 by depth pick the second.
  for (Camera* c : byDepth)
    if (c->targetTexture.Empty() && (!painter || c->Renders(0))) painter = c;
  return painter;
}

}  // namespace eng
