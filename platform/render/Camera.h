#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace eng {

/// A view of the scene. Cameras draw in order of depth (lowest first), each onto the screen or into
/// its target texture, showing only the layers in its culling mask.
class Camera : public Component {
 public:
  /// Vertical field of view in degrees (perspective cameras; weapons zoom by changing it).
  float fieldOfView = 60;
  bool orthographic = false;
  /// Half the height of an orthographic view, in world units.
  float orthographicSize = 5;
  float depth = 0;
  /// Bit n set: layer n is drawn. -1 draws every layer.
  int cullingMask = -1;
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  float nearClip = 0.3f;
  float farClip = 1000;
  /// Render texture to draw into, "texture:MiniMap"; empty draws onto the screen.
  AssetId targetTexture;

  /// Whether objects on `layer` (0 to 31) are drawn by this camera.
  bool Renders(int layer) const;
  /// The first enabled camera (scene order, persistent objects first) on an object tagged
  /// "MainCamera"; null when there is none.
  static Camera* Main();
};

}  // namespace eng
