#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/render/gl/InkCover.h"

namespace eng {

/// The sprites painted in code at start (SpriteRecipes::Fixed), packed shelf by shelf into one RGBA
/// picture (first row at the bottom). Painting needs no GL context, so the client starts it on worker
/// threads before it opens the window; the sprite library uploads the picture once the context is up.
/// The picture is the same whatever the number of threads.
struct SpriteAtlasImage {
  static constexpr int kWidth = 2048, kHeight = 1024;
  /// Clear pixels between sprites, so that smooth sampling never reads a neighbour.
  static constexpr int kPadding = 2;

  /// Where one sprite lies in the picture, in pixels from the bottom-left corner.
  struct Placed {
    int x = 0, y = 0, width = 0, height = 0;
    /// Pixels at each edge that keep their size when stretched.
    float border = 0;
    /// Every pixel fully opaque.
    bool opaque = false;
    /// Sets of rectangles that hold the ink, coarse to fine, in pixels from the sprite's bottom-left
    /// corner (see InkCover).
    std::vector<std::vector<InkCover::Box>> ink;
  };

  /// Paints every fixed sprite, the recipes shared out over `threads` threads (at least one), and
  /// packs them, "white" (8 × 8) first and then the tallest first.
  static SpriteAtlasImage Paint(int threads);
  /// The threads that painting uses: the machine's, at most four (one in a browser page without threads).
  static int Threads();
  /// Paint(Threads()) on a thread of its own (in a page without threads, when the result is taken);
  /// the result is taken with get().
  static std::future<SpriteAtlasImage> Start();

  std::vector<uint8_t> rgba;
  std::map<std::string, Placed, std::less<>> placed;
  /// The first row above the painted sprites: the rest of the picture is free.
  int freeTop = 0;
};

}  // namespace eng
