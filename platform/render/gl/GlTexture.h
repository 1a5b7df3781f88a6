#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace eng {

/// An RGBA texture owned by the renderer.
class GlTexture {
 public:
  GlTexture() = default;
  /// Uploads `width` × `height` RGBA pixels, first row at the bottom (null: uninitialised).
  GlTexture(int width, int height, const uint8_t* rgba, bool smooth = true);
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  GLuint Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace eng
