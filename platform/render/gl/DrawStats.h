#pragma once

namespace eng {

/// What one frame cost the renderer, for the frame-time overlay and the benchmark.
struct DrawStats {
  int drawCalls = 0;
  int meshes = 0;  // mesh renderers drawn, over all cameras
  int cameras = 0;
  int textures = 0;  // texts rasterised this frame (the rest came from the cache)
};

}  // namespace eng
