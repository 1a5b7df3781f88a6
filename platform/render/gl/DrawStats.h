#pragma once

namespace eng {

/// What one frame cost the renderer, for the frame-time overlay and the benchmark.
struct DrawStats {
  int drawCalls = 0;
  int meshes = 0;  // mesh renderers drawn, over all cameras
  int cameras = 0;
  int shadowPasses = 0;  // the sun's shadow map drawn (0 when it was kept or not needed)
  int renderTextures = 0;  // render textures (the mini-map) drawn (0 when kept, hidden or not due)
};

}  // namespace eng
