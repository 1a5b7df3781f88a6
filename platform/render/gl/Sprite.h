#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

/// A picture the interface and sprite renderers draw: a part of a texture, its colours premultiplied
/// by their alpha (see QuadBatch).
struct Sprite {
  GLuint texture = 0;
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};
  /// Size in pixels.
  Vec2 size{1, 1};
  /// Pixels at each edge that keep their size when the sprite is stretched (rounded corners);
  /// 0 stretches the whole picture.
  float border = 0;
  /// Every pixel fully opaque: drawn in an opaque colour, it hides whatever is under it.
  bool opaque = false;
  /// Sets of rectangles that hold the picture's ink, in texture coordinates, coarse to fine (see
  /// InkCover): drawn whole, only one of them needs filling. Empty: the whole rectangle.
  struct Part {
    Vec2 uvMin, uvMax;
  };
  std::vector<std::vector<Part>> ink;
};

/// Whether every one of `pixels` RGBA pixels is fully opaque.
inline bool AllOpaque(const uint8_t* rgba, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i)
    if (rgba[i * 4 + 3] != 255) return false;
  return true;
}

/// Multiplies the colour of each of `pixels` RGBA pixels by its alpha, as sprite textures keep them.
inline void PremultiplyAlpha(uint8_t* rgba, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i) {
    uint8_t* p = rgba + i * 4;
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * p[3] + 127) / 255);
  }
}

}  // namespace eng
