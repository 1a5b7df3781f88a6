#pragma once

#include <chrono>

namespace eng {

/// What one frame cost the renderer, for the frame-time overlay and the benchmark.
struct DrawStats {
  int drawCalls = 0;
  int meshes = 0;  // mesh renderers drawn, over all cameras
  int cameras = 0;
  int shadowPasses = 0;  // the sun's shadow map drawn (0 when it was kept or not needed)
  int renderTextures = 0;  // render textures (the mini-map) drawn (0 when kept, hidden or not due)
  // When, on the drawing thread, the world was handed to the rasteriser and when its picture had been
  // copied to the frame (the copy waits for the rasteriser to finish the world); for the benchmark's
  // split of a frame. Unset in a frame that draws no world.
  std::chrono::steady_clock::time_point worldHandedOver{}, worldCopied{};
};

}  // namespace eng
