#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

/// Paints a sprite in code, shape by shape. Shapes are signed distance functions over the sprite's
/// square, in units where the sprite spans -1..1 on both axes (y up); each fill is anti-aliased and
/// laid over what is there. The result is RGBA with the first row at the bottom.
class SpritePainter {
 public:
  /// A signed distance: negative inside, in sprite units. It must change by no more than the distance
  /// moved, as true distances and their minima and maxima do: painting passes over whole blocks of
  /// pixels on the strength of one look-up.
  using Shape = std::function<float(Vec2)>;
  /// A colour that may change over the sprite.
  using Paint = std::function<glm::vec4(Vec2)>;
  /// Text as coverage, one byte a pixel, first row at the top.
  struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
  };
  /// Where text comes from (the font renderer): a line at a size in pixels, bold or not.
  using TextSource = std::function<std::optional<Coverage>(const std::string&, int, bool)>;

  SpritePainter(int width, int height, TextSource text = {});

  /// Lays a solid colour over the inside of `shape`.
  void Fill(const Shape& shape, const glm::vec4& color);
  /// Lays a colour that varies with the point over the inside of `shape`.
  void Fill(const Shape& shape, const Paint& paint);
  /// Cuts `shape` out: its inside becomes transparent.
  void Erase(const Shape& shape);
  /// Writes one line of text centred on `centre`, `height` sprite units tall (nothing without a text source).
  void Text(const std::string& text, Vec2 centre, float height, const glm::vec4& color, bool bold = true);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The pixels, 8 bits per channel, colours premultiplied by alpha, first row at the bottom.
  std::vector<uint8_t> Rgba() const;

  // Shapes.
  static float Circle(Vec2 p, Vec2 centre, float radius);
  static float Ring(Vec2 p, Vec2 centre, float radius, float width);
  /// A rectangle with rounded corners; `half` is half its size.
  static float Box(Vec2 p, Vec2 centre, Vec2 half, float corner = 0);
  /// A thick line with round ends.
  static float Segment(Vec2 p, Vec2 a, Vec2 b, float width);
  static float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
  /// A star with `points` tips between radius `inner` and `outer`.
  static float Star(Vec2 p, Vec2 centre, int points, float outer, float inner);

 private:
  void Blend(const Shape& shape, const Paint& paint, bool erase);
  Vec2 ToSprite(int x, int y) const;

  void Over(int x, int y, const glm::vec4& color, float coverage);

  int width_, height_;
  std::vector<glm::vec4> pixels_;
  TextSource text_;
};

}  // namespace eng
