#include <gtest/gtest.h>

#include "app/client/ScreenView.h"
#include "platform/ui/LayoutSpace.h"

namespace {

struct ViewCase {
  glm::ivec2 drawable, window;
  float scale;       // pixels per layout unit
  eng::Vec2 layout;  // the layout's extent
};

class ScreenViewTest : public ::testing::TestWithParam<ViewCase> {};

// The window's corners and centre land where the layout says, and a layout point comes back to the same
// window point, on every shape of window (high-density ones too, whose mouse units are larger than pixels).
TEST_P(ScreenViewTest, WindowAndLayoutPointsMapBothWays) {
  const ViewCase& c = GetParam();
  const client::ScreenView view = client::ScreenView::Of(c.drawable, c.window);
  EXPECT_FLOAT_EQ(eng::LayoutSpace::Scale(eng::Vec2(c.drawable)), c.scale);
  EXPECT_NEAR(eng::LayoutSpace::Size(eng::Vec2(c.drawable)).x, c.layout.x, 0.01f);
  EXPECT_NEAR(eng::LayoutSpace::Size(eng::Vec2(c.drawable)).y, c.layout.y, 0.01f);
  const eng::Vec2 window(c.window);
  const eng::Vec2 topLeft = view.ToLayout({0, 0});
  EXPECT_NEAR(topLeft.x, 0, 0.01f);
  EXPECT_NEAR(topLeft.y, c.layout.y, 0.01f);
  const eng::Vec2 bottomRight = view.ToLayout(window);
  EXPECT_NEAR(bottomRight.x, c.layout.x, 0.01f);
  EXPECT_NEAR(bottomRight.y, 0, 0.01f);
  const eng::Vec2 back = view.LayoutToWindow(view.ToLayout(window * 0.25f));
  EXPECT_NEAR(back.x, window.x * 0.25f, 0.01f);
  EXPECT_NEAR(back.y, window.y * 0.25f, 0.01f);
  // The mouse looks around by layout units: a movement across the whole window's height is the layout's
  // height, up.
  EXPECT_NEAR(view.ToLayoutDelta({0, window.y}).y, -c.layout.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenViewTest,
                         ::testing::Values(ViewCase{{1024, 576}, {1024, 576}, 1, {1024, 576}},
                                           ViewCase{{800, 600}, {800, 600}, 0.78125f, {1024, 768}},
                                           ViewCase{{1920, 1080}, {1920, 1080}, 1.875f, {1024, 576}},
                                           ViewCase{{2560, 1080}, {2560, 1080}, 1.875f, {1365.33f, 576}},
                                           ViewCase{{720, 1280}, {720, 1280}, 0.703125f, {1024, 1820.44f}},
                                           ViewCase{{2048, 1152}, {1024, 576}, 2, {1024, 576}}));

}  // namespace
