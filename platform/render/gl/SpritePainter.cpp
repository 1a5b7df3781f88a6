/*
 * Draws anti-aliased shapes and text in software into a buffer of float colours. Fill and Erase
 * both go through Blend, which asks the shape for its distance at pixel centres and either lays
 * colour down through Over or lowers alpha. Text feeds the source's coverage bytes straight to
 * Over. The buffer keeps colours unmultiplied by alpha until Rgba exports them. Calls act at once,
 * so later ones cover or cut earlier ones.
 */
#include "platform/render/gl/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

// Positive when b lies counter-clockwise of a; Triangle uses the sign to tell the sides of an edge
// apart.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

SpritePainter::SpritePainter(int width, int height, TextSource text)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), glm::vec4(0)),
      text_(std::move(text)) {}

Vec2 SpritePainter::ToSprite(int x, int y) const {
  // Pixel centres; the shorter side spans -1..1 so that circles stay round on wide sprites.
  const float unit = 2.0f / static_cast<float>(std::min(width_, height_));
  // On a 128 by 32 sprite the unit is 1/16, so x runs from about -4 to 4 while y stays within -1
  // to 1.
  return {(static_cast<float>(x) + 0.5f - static_cast<float>(width_) / 2) * unit,
          (static_cast<float>(y) + 0.5f - static_cast<float>(height_) / 2) * unit};
}

void SpritePainter::Over(int x, int y, const glm::vec4& color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  glm::vec4& dst = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  const float a = color.a * coverage;
  const float outA = a + dst.a * (1 - a);
  if (outA <= 0) return;
  // Colours are weighted by alpha and divided by the resulting alpha, so half coverage of red on a
  // transparent pixel gives pure red at alpha 0.5, not a darkened red.
  const Vec3 rgb = (Vec3(color) * a + Vec3(dst) * dst.a * (1 - a)) / outA;
  dst = glm::vec4(rgb, outA);
}

// Block by block: a shape's distance changes by at most the distance moved, so a block whose centre
// lies farther from the shape's edge than its corners' pixels do, by more than the half pixel that
// anti-aliasing reaches, is either wholly outside (passed over) or wholly inside (every pixel
// covered, the shape not asked again).
void SpritePainter::Blend(const Shape& shape, const Paint& paint, bool erase) {
  constexpr int kBlock = 8;
  const float pixel = 2.0f / static_cast<float>(std::min(width_, height_));
  for (int top = 0; top < height_; top += kBlock)
    for (int left = 0; left < width_; left += kBlock) {
      const int right = std::min(left + kBlock, width_), bottom = std::min(top + kBlock, height_);
      const Vec2 centre = (ToSprite(left, top) + ToSprite(right - 1, bottom - 1)) * 0.5f;
      // In a full 8 by 8 block this is 3.5 pixels on both axes, about 4.95 along the diagonal, so
      // the block is passed over once its centre is more than about 5.46 pixels outside.
      const float reach = glm::length(ToSprite(right - 1, bottom - 1) - centre);
      const float distance = shape(centre);
      if (distance - reach > pixel * 0.51f) continue;
      const bool inside = distance + reach < -pixel * 0.51f;
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
          const Vec2 p = ToSprite(x, y);
          // An edge through the pixel's centre gives 0.5; half a pixel further in gives 1, half a
          // pixel out gives 0.
          const float coverage = inside ? 1.0f : std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
          if (coverage <= 0) continue;
          // Erasing keeps the colour and lowers alpha alone; Over weights old colour by alpha, so
          // a fully erased pixel adds nothing to later paint.
          if (erase)
            pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)].a *= 1 - coverage;
          else
            Over(x, y, paint(p), coverage);
        }
    }
}

void SpritePainter::Text(const std::string& text, Vec2 centre, float height, const glm::vec4& color, bool bold) {
  if (!text_) return;
  const float unit = static_cast<float>(std::min(width_, height_)) / 2;  // pixels per sprite unit
  const auto line = text_(text, std::max(4, static_cast<int>(height * unit)), bold);
  if (!line) return;
  const int left = static_cast<int>(
      std::lround(centre.x * unit + static_cast<float>(width_) / 2 - static_cast<float>(line->width) / 2));
  // Coverage rows run downwards and sprite rows upwards, so this is the upper end of the line and
  // row 0 lands just below it. Over drops whatever falls outside the sprite.
  const int top = static_cast<int>(
      std::lround(centre.y * unit + static_cast<float>(height_) / 2 + static_cast<float>(line->height) / 2));
  for (int row = 0; row < line->height; ++row)
    for (int col = 0; col < line->width; ++col)
      Over(
          left + col, top - 1 - row, color,
          line->alpha[static_cast<size_t>(row) * static_cast<size_t>(line->width) + static_cast<size_t>(col)] / 255.0f);
}

void SpritePainter::Fill(const Shape& shape, const glm::vec4& color) {
  Blend(
      shape, [color](Vec2) { return color; }, false);
}

void SpritePainter::Fill(const Shape& shape, const Paint& paint) { Blend(shape, paint, false); }

void SpritePainter::Erase(const Shape& shape) {
  Blend(
      shape, [](Vec2) { return glm::vec4(0); }, true);
}

std::vector<uint8_t> SpritePainter::Rgba() const {
  std::vector<uint8_t> out(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const float a = std::clamp(pixels_[i].a, 0.0f, 1.0f);
    const glm::vec4 premultiplied(glm::clamp(Vec3(pixels_[i]), 0.0f, 1.0f) * a, a);
    for (int c = 0; c < 4; ++c)
      out[i * 4 + static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(premultiplied[c] * 255.0f));
  }
  return out;
}

float SpritePainter::Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float SpritePainter::Ring(Vec2 p, Vec2 centre, float radius, float width) {
  return std::abs(glm::length(p - centre) - radius) - width / 2;
}

float SpritePainter::Box(Vec2 p, Vec2 centre, Vec2 half, float corner) {
  // The box is shrunk by `corner` and the distance then reduced by it, which rounds the corners
  // without changing the outer size.
  const Vec2 q = glm::abs(p - centre) - half + Vec2(corner);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float SpritePainter::Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
  const Vec2 pa = p - a, ba = b - a;
  // The floor on the divisor covers a == b: h becomes 0 and the shape is a dot of diameter
  // `width`.
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-8f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - width / 2;
}

float SpritePainter::Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Distance to the nearest edge, negative when the point is on the inner side of all three.
  const Vec2 corners[3] = {a, b, c};
  // Lets the corners come in either winding order, which Star relies on.
  const float turn = Cross(b - a, c - a) >= 0 ? 1.0f : -1.0f;
  float distance = 1e9f;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const Vec2 e0 = corners[i], e1 = corners[(i + 1) % 3];
    const Vec2 edge = e1 - e0;
    const float h = std::clamp(glm::dot(p - e0, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    distance = std::min(distance, glm::length(p - e0 - edge * h));
    if (Cross(edge, p - e0) * turn < 0) inside = false;
  }
  return inside ? -distance : distance;
}

float SpritePainter::Star(Vec2 p, Vec2 centre, int points, float outer, float inner) {
  // The star is the union of its tips, each a triangle from two inner corners to an outer one.
  float d = Circle(p, centre, inner);
  const float step = 2 * kPi / static_cast<float>(points);
  for (int i = 0; i < points; ++i) {
    // The first tip points straight up.
    const float a = kPi / 2 + step * static_cast<float>(i);
    const Vec2 tip = centre + outer * Vec2(std::cos(a), std::sin(a));
    const Vec2 left = centre + inner * Vec2(std::cos(a - step / 2), std::sin(a - step / 2));
    const Vec2 right = centre + inner * Vec2(std::cos(a + step / 2), std::sin(a + step / 2));
    d = std::min(d, Triangle(p, left, tip, right));
  }
  return d;
}

}  // namespace eng
