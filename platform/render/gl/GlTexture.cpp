#include "platform/render/gl/GlTexture.h"

#include <utility>
#include <vector>

namespace eng {
namespace {

// The pixels in the order the texture keeps them: red and blue swapped where it keeps them as BGRA.
std::vector<uint8_t> InLayout(const uint8_t* rgba, size_t pixels) {
  std::vector<uint8_t> out(rgba, rgba + pixels * 4);
  if (GlTexture::Layout().format == GL_BGRA)
    for (size_t i = 0; i < out.size(); i += 4) std::swap(out[i], out[i + 2]);
  return out;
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
  const std::vector<uint8_t> pixels =
      rgba ? InLayout(rgba, static_cast<size_t>(width) * static_cast<size_t>(height)) : std::vector<uint8_t>{};
  glTexImage2D(GL_TEXTURE_2D, 0, Layout().internalFormat, width, height, 0, Layout().format, GL_UNSIGNED_BYTE,
               rgba ? pixels.data() : nullptr);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlTexture::Update(int x, int y, int width, int height, const uint8_t* rgba) {
  const std::vector<uint8_t> pixels = InLayout(rgba, static_cast<size_t>(width) * static_cast<size_t>(height));
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, Layout().format, GL_UNSIGNED_BYTE, pixels.data());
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
