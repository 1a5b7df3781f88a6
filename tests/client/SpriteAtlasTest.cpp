// The fixed sprites' atlas is painted on several threads: the picture and where each sprite lies must
// not depend on how many there are or which thread painted which sprite.
#include <gtest/gtest.h>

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

}  // namespace
