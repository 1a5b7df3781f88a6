// Painting looks a shape up once per block of pixels and passes over the blocks wholly outside it or
// fills those wholly inside: each pixel must still get exactly the coverage its own distance gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/gl/SpritePainter.h"

namespace {

using eng::SpritePainter;
using eng::Vec2;

TEST(SpritePainterTest, EveryPixelGetsTheCoverageOfItsOwnDistance) {
  struct Case {
    std::string name;
    int width, height;
    SpritePainter::Shape shape;
  };
  std::vector<Case> cases = {
      {"disc", 64, 64, [](Vec2 p) { return SpritePainter::Circle(p, {0.1f, -0.05f}, 0.6f); }},
      {"thin ring", 37, 23, [](Vec2 p) { return SpritePainter::Ring(p, {0, 0}, 0.5f, 0.03f); }},
      {"rounded box", 300, 260, [](Vec2 p) { return SpritePainter::Box(p, {0.2f, 0.1f}, {0.9f, 0.4f}, 0.1f); }},
      {"frame", 129, 70,
       [](Vec2 p) {
         return std::max(SpritePainter::Box(p, {0, 0}, {1.1f, 0.9f}, 0.1f), -SpritePainter::Box(p, {0, 0}, {1.0f, 0.8f}, 0.05f));
       }},
      {"line", 9, 200, [](Vec2 p) { return SpritePainter::Segment(p, {-0.05f, -9}, {0.02f, 9}, 0.004f); }},
  };
  // Edges at 45 degrees, moved a fifth of a pixel at a time over six: along them a block's corner
  // pixel is the one nearest the edge, a blind spot for a block test that leaves no room for
  // anti-aliasing.
  for (int step = 0; step < 32; ++step) {
    const float offset = static_cast<float>(step) * 0.1875f * (2.0f / 48);
    cases.push_back({"diagonal edge " + std::to_string(step), 48, 48,
                     [offset](Vec2 p) { return (p.x + p.y) / std::sqrt(2.0f) - 0.3f - offset; }});
  }
  for (const Case& c : cases) {
    SpritePainter painter(c.width, c.height);
    painter.Fill(c.shape, glm::vec4(1));
    const std::vector<uint8_t> rgba = painter.Rgba();
    const float unit = 2.0f / static_cast<float>(std::min(c.width, c.height));
    int inked = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const Vec2 p((static_cast<float>(x) + 0.5f - static_cast<float>(c.width) / 2) * unit,
                     (static_cast<float>(y) + 0.5f - static_cast<float>(c.height) / 2) * unit);
        const float coverage = std::clamp(0.5f - c.shape(p) / unit, 0.0f, 1.0f);
        const auto expected = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        const uint8_t alpha = rgba[(static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)) * 4 + 3];
        ASSERT_EQ(alpha, expected) << c.name << " at pixel " << x << "," << y;
        inked += alpha > 0;
      }
    EXPECT_GT(inked, 0) << c.name;
  }
}

}  // namespace
