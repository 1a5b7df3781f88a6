#pragma once

#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/render/RenderTextureRegistry.h"

namespace eng {

class Camera;

/// What the renderer needs beyond the components: the render textures, and the cameras in the order
/// they draw. The drawing itself belongs to the client's backend.
class RenderSystem : public EngineSystem {
 public:
  /// Reads the render textures of the engine's content folder.
  explicit RenderSystem(Engine& engine);
  /// The render system of the current engine, or null when there is no engine.
  static RenderSystem* Current();

  /// The render textures by name.
  RenderTextureRegistry& Textures() { return textures_; }
  /// Every enabled camera of the scene, lowest depth first (ties in scene order).
  std::vector<Camera*> CamerasByDepth() const;
  /// The camera whose picture fills the screen: the last by depth of those drawing to the screen that
  /// show the default layer (cameras that show only other layers, like the weapon view, draw over it
  /// without replacing it); else the first screen camera; null with none.
  Camera* ScreenCamera() const { return ScreenCamera(CamerasByDepth()); }
  /// The same among `byDepth`, enabled cameras lowest depth first (for a caller that keeps its own list).
  static Camera* ScreenCamera(const std::vector<Camera*>& byDepth);

 private:
  Engine& engine_;
  RenderTextureRegistry textures_;
};

}  // namespace eng
