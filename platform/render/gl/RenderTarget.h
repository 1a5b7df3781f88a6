#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace eng {

/// An off-screen picture with a depth buffer: the frame before it is scaled into the window, and each
/// render texture a camera draws into.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Makes the target `width` × `height` (at least 1 × 1); its contents are lost when the size changes.
  void Resize(int width, int height);
  /// Draws into it from now on, over its whole area.
  void Bind() const;
  /// The colour texture (to draw the picture elsewhere).
  GLuint ColorTexture() const { return color_; }
  GLuint Framebuffer() const { return framebuffer_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The pixels, RGB, first row at the top.
  std::vector<uint8_t> ReadRgb() const;

 private:
  void Release();

  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace eng
