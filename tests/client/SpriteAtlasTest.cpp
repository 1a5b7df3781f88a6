// The fixed sprites' atlas is painted on several threads: the picture and where each sprite lies must
// not depend on how many there are or which thread painted which sprite.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/gl/SpriteAtlasImage.h"

namespace {

TEST(SpriteAtlasImageTest, ThePictureIsTheSameOnAnyNumberOfThreads) {
  const eng::SpriteAtlasImage one = eng::SpriteAtlasImage::Paint(1);
  ASSERT_TRUE(one.placed.contains("white"));
  ASSERT_TRUE(one.placed.contains("coin"));
  EXPECT_TRUE(one.placed.at("white").opaque);
  EXPECT_FALSE(one.placed.at("coin").opaque);
  for (const int threads : {2, 4, 7}) {
    const eng::SpriteAtlasImage many = eng::SpriteAtlasImage::Paint(threads);
    EXPECT_EQ(many.freeTop, one.freeTop) << threads << " threads";
    EXPECT_TRUE(many.rgba == one.rgba) << threads << " threads";
    ASSERT_EQ(many.placed.size(), one.placed.size());
    for (const auto& [name, p] : one.placed) {
      const eng::SpriteAtlasImage::Placed& q = many.placed.at(name);
      EXPECT_TRUE(q.x == p.x && q.y == p.y && q.width == p.width && q.height == p.height && q.opaque == p.opaque)
          << name << " on " << threads << " threads";
    }
  }
}

// Drawing a sprite fills only the rectangles round its ink: every pixel with ink, and the texels round
// it that smooth sampling reads with it, must lie in one; a ring's hole and a disc's corners are left out.
TEST(SpriteAtlasImageTest, TheInkRectanglesHoldEveryInkedPixelAndLeaveClearPartsOut) {
  const eng::SpriteAtlasImage image = eng::SpriteAtlasImage::Paint(2);
  const auto inside = [](const std::vector<eng::InkCover::Box>& boxes, eng::Vec2 p) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) {
      return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y;
    });
  };
  int covered = 0;
  for (const auto& [name, p] : image.placed) {
    if (p.ink.empty()) continue;
    ++covered;
    const eng::Vec2 last = eng::Vec2(static_cast<float>(p.width), static_cast<float>(p.height)) - 0.5f;
    for (const std::vector<eng::InkCover::Box>& cover : p.ink)
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const size_t at = (static_cast<size_t>(p.y + y) * eng::SpriteAtlasImage::kWidth + static_cast<size_t>(p.x + x)) * 4;
        if (image.rgba[at + 3] == 0) continue;
        // Points up to a texel from the pixel's centre read it, as far as the sprite is drawn.
        for (const float dx : {-0.99f, 0.0f, 0.99f})
          for (const float dy : {-0.99f, 0.0f, 0.99f}) {
            const eng::Vec2 point = glm::clamp(
                eng::Vec2(static_cast<float>(x) + 0.5f + dx, static_cast<float>(y) + 0.5f + dy), eng::Vec2(0.5f), last);
            ASSERT_TRUE(inside(cover, point)) << name << " in " << cover.size() << " rectangles, pixel " << x << "," << y;
          }
      }
  }
  EXPECT_GT(covered, 10);
  const auto& ring = image.placed.at("ring").ink;
  ASSERT_FALSE(ring.empty());
  EXPECT_FALSE(inside(ring.back(), {64, 64})) << "the ring's hole is drawn";
  EXPECT_FALSE(inside(ring.back(), {2, 2})) << "the ring's corner is drawn";
  ASSERT_FALSE(image.placed.at("circle").ink.empty());
  EXPECT_FALSE(inside(image.placed.at("circle").ink.back(), {2, 2})) << "the disc's corner is drawn";
  EXPECT_TRUE(image.placed.at("white").ink.empty()) << "an opaque sprite is drawn as its rectangle";
}

}  // namespace
