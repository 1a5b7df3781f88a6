/*
 * Checks how a game picture of fixed shape is centred in a window, and how window points map back
 * to game points, against sizes worked out by hand.
 */
#include <gtest/gtest.h>

#include "app/client/Letterbox.h"

namespace {

struct FitCase {
  glm::ivec2 logical, drawable, min, max;
};

class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, FitsCentredWithBars) {
  const FitCase& c = GetParam();
  const client::Letterbox box = client::Letterbox::Fit(c.logical, c.drawable);
  EXPECT_EQ(box.min, c.min);
  EXPECT_EQ(box.max, c.max);
}

// For 1024 x 576 in 1024 x 768 the width limits the scale to 1, leaving 192 rows, 96 for each bar.
// An empty drawable still gives a 1 x 1 box.
INSTANTIATE_TEST_SUITE_P(Sizes, LetterboxFitTest,
                         ::testing::Values(FitCase{{1024, 576}, {1024, 576}, {0, 0}, {1024, 576}},
                                           FitCase{{1024, 576}, {2048, 1152}, {0, 0}, {2048, 1152}},
                                           FitCase{{1024, 576}, {1024, 768}, {0, 96}, {1024, 672}},
                                           FitCase{{800, 600}, {1280, 720}, {160, 0}, {1120, 720}},
                                           FitCase{{1024, 576}, {0, 0}, {0, 0}, {1, 1}}));

TEST(LetterboxTest, WindowPointsBecomeGameScreenPoints) {
  // An 800 x 600 game in a 1280 x 720 window: bars of 160 pixels left and right, scale 1.2.
  const client::Letterbox box = client::Letterbox::Fit({800, 600}, {1280, 720});
  const glm::vec2 topLeft = box.ToScreen({160, 0});
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 600);
  const glm::vec2 middle = box.ToScreen({640, 360});
  EXPECT_FLOAT_EQ(middle.x, 400);
  EXPECT_FLOAT_EQ(middle.y, 300);
  // Points in a bar are not clamped: x is (0 - 160) / 1.2, about -133. The window's bottom edge,
  // 720, becomes y 0 because game y runs upwards.
  const glm::vec2 inBar = box.ToScreen({0, 720});
  EXPECT_LT(inBar.x, 0);
  EXPECT_FLOAT_EQ(inBar.y, 0);
}

}  // namespace
