#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace eng {

/// An RGBA texture owned by the renderer. On desktop GL its pixels are kept in blue-green-red-alpha
/// order, the software rasteriser's own, which its fast paths for plain copies and fills read
/// (see PixelLayout); callers always hand in red-green-blue-alpha.
class GlTexture {
 public:
  /// How colour pictures (textures and render targets) are stored and uploaded.
  struct PixelLayout {
    GLint internalFormat;
    GLenum format;
  };
  static PixelLayout Layout();

  GlTexture() = default;
  /// Uploads `width` × `height` RGBA pixels, first row at the bottom (null: uninitialised).
  GlTexture(int width, int height, const uint8_t* rgba, bool smooth = true);
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  /// Replaces the part `width` × `height` at `x`, `y` (pixels from the bottom-left) with RGBA pixels.
  void Update(int x, int y, int width, int height, const uint8_t* rgba);

  GLuint Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace eng
