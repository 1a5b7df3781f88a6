#include "platform/render/gl/GlTexture.h"

#include <utility>
#include <vector>

namespace eng {
namespace {

// The pixels in the order the texture keeps them: where it keeps them as BGRA, a copy with red and
// blue swapped is made in `swapped`; otherwise the caller's own pixels are used as they are.
const uint8_t* InLayout(const uint8_t* rgba, size_t pixels, std::vector<uint8_t>& swapped) {
  if (!rgba || GlTexture::Layout().format != GL_BGRA) return rgba;
  swapped.assign(rgba, rgba + pixels * 4);
  for (size_t i = 0; i < swapped.size(); i += 4) std::swap(swapped[i], swapped[i + 2]);
  return swapped.data();
}

}  // namespace

// Desktop GL stores an unsized RGBA texture uploaded as BGRA bytes as BGRA, which llvmpipe samples
// and copies on its fast paths (about a third of the instructions of its general path); GLES and
// WebGL have no BGRA upload and keep RGBA.
GlTexture::PixelLayout GlTexture::Layout() {
  static const PixelLayout layout =
      epoxy_is_desktop_gl() ? PixelLayout{GL_RGBA, GL_BGRA} : PixelLayout{GL_RGBA8, GL_RGBA};
  return layout;
}

GlTexture::GlTexture(int width, int height, const uint8_t* rgba, bool smooth) : width_(width), height_(height) {
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<uint8_t> swapped;
  const uint8_t* pixels = InLayout(rgba, static_cast<size_t>(width) * static_cast<size_t>(height), swapped);
  glTexImage2D(GL_TEXTURE_2D, 0, Layout().internalFormat, width, height, 0, Layout().format, GL_UNSIGNED_BYTE,
               pixels);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlTexture::Update(int x, int y, int width, int height, const uint8_t* rgba) {
  std::vector<uint8_t> swapped;
  const uint8_t* pixels = InLayout(rgba, static_cast<size_t>(width) * static_cast<size_t>(height), swapped);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, Layout().format, GL_UNSIGNED_BYTE, pixels);
}

GlTexture::~GlTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

}  // namespace eng
