/*
 * Keeps one drawing destination that is either an off-screen texture with its framebuffer or the
 * window. Framebuffer name 0 stands for the window, so binding and reading back share one path for
 * both. Size and mode must be set by Resize or UseWindow before Bind, whose viewport comes from
 * the stored size.
 */
#include "platform/render/gl/RenderTarget.h"

#include <algorithm>
#include <cstring>

#include "platform/render/gl/GlTexture.h"

namespace eng {

RenderTarget::~RenderTarget() { Release(); }

// Zeroing the names lets this run again harmlessly, and leaves Bind pointing at the window's
// framebuffer until Resize makes another.
void RenderTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
}

void RenderTarget::UseWindow(int width, int height) {
  // A target already on the window owns no GL objects, so only its size changes.
  if (!window_) Release();
  window_ = true;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

bool RenderTarget::Resize(int width, int height, bool depth) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // False means the picture and the GL bindings are untouched; after a rebuild the new framebuffer
  // stays bound.
  if (!window_ && framebuffer_ && width == width_ && height == height_ && (depth_ != 0) == depth) return false;
  Release();
  window_ = false;
  width_ = width;
  height_ = height;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  const GlTexture::PixelLayout layout = GlTexture::Layout();
  glTexImage2D(GL_TEXTURE_2D, 0, layout.internalFormat, width, height, 0, layout.format, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists, and GL's default minifying filter would need mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (!depth) return true;
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  return true;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

std::vector<uint8_t> RenderTarget::ReadRgb() const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  if (window_) glReadBuffer(GL_BACK);  // the frame just drawn, not yet shown
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint8_t> rgb(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
  const auto w = static_cast<size_t>(width_), h = static_cast<size_t>(height_);
  for (size_t y = 0; y < h; ++y) {
    // With w = 2 and h = 3, output row 0 reads from byte 16, the last row GL returned.
    const uint8_t* src = &rgba[(h - 1 - y) * w * 4];  // GL's first row is the bottom one
    uint8_t* dst = &rgb[y * w * 3];
    // Copying three bytes of every four drops alpha.
    for (size_t x = 0; x < w; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
  }
  return rgb;
}

}  // namespace eng
