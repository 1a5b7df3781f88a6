#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace eng {

/// Somewhere to draw: an off-screen picture (each render texture a camera draws into and the screen
/// cameras' picture, with a depth buffer; the frame when it is scaled into the window, without) or the
/// window itself (which has no depth buffer: the interface needs none, and a software rasteriser
/// takes its fast paths for copies and fills only into a picture without one).
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Makes the target an off-screen picture of `width` × `height` (at least 1 × 1), with a depth
  /// buffer or without; its contents are lost when the size changes. Whether it made a new picture.
  bool Resize(int width, int height, bool depth = true);
  /// Makes the target the window's own framebuffer of `width` × `height` (saves copying the frame
  /// when it has the window's size).
  void UseWindow(int width, int height);
  bool IsWindow() const { return window_; }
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
  bool window_ = false;
};

}  // namespace eng
