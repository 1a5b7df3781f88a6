#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

/// A few rectangles that together hold a picture's ink (its pixels that are not fully clear), so that
/// drawing it fills only those: a see-through quad costs a software rasteriser per pixel, clear or
/// not, and llvmpipe fills rectangles for fewer instructions a pixel than other triangles. The
/// rectangles are whole cells of a grid over the picture that have ink within a texel of them (smooth
/// sampling reads a texel round each point), so nothing that showed is left out: a ring's hole and a
/// disc's corners are. Finer grids spare more pixels in more rectangles; the renderer takes the one
/// that costs least at the size it draws.
struct InkCover {
  struct Box {
    Vec2 min, max;
  };
  /// The grids tried, in cells across and up the picture (1: the box round the ink).
  static constexpr int kGrids[] = {1, 4, 8, 16};

  /// For each of kGrids that spares something, each once: the rectangles of a grid of cells × cells, in
  /// pixels from the picture's bottom-left corner, cut to the box from `from` to `to`. A grid is left
  /// out when its rectangles would be that whole box (nothing to gain) or the picture has no ink.
  static std::vector<std::vector<Box>> All(const uint8_t* rgba, int width, int height, Vec2 from, Vec2 to);
};

}  // namespace eng
