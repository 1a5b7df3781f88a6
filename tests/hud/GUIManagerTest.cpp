/*
 * Checks that the overlay's box comes out as fractions of the current screen size.
 */
#include "hud/GUIManager.h"
#include "platform/engine/Application.h"
#include "tests/engine/EngineFixture.h"

namespace {

class GUIManagerTest : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    // The screen size is static state, so without the reset it would carry over into the next
    // test.
    eng::Application::Reset();
  }
};

TEST_F(GUIManagerTest, DefaultBoxOnAFullHdScreenIsTheUpperRight) {
  eng::Application::SetScreenSize(1920, 1080);
  GUIManager* overlay = engine->CreateObject("Mini Map Overlay")->AddComponent<GUIManager>();
  EXPECT_FLOAT_EQ(overlay->offset, 10);
  const GUIManager::ScreenBox box = overlay->ScreenRect();
  // As shares of the screen: 1248 / 1920 = 0.65, 43.2 / 1080 = 0.04, 288 / 1920 = 0.15 and 270 /
  // 1080 = 0.25.
  EXPECT_FLOAT_EQ(box.left, 1248);
  EXPECT_NEAR(box.top, 43.2, 1e-4);
  EXPECT_FLOAT_EQ(box.width, 288);
  EXPECT_FLOAT_EQ(box.height, 270);
}

TEST_F(GUIManagerTest, BoxFollowsTheScreenSize) {
  GUIManager* overlay = engine->CreateObject("Mini Map Overlay")->AddComponent<GUIManager>();
  overlay->value1 = 0.5f;
  overlay->value2 = 0;
  overlay->value3 = 0.5f;
  overlay->value4 = 1;
  // Set after the component exists, so a box cached at creation would fail here.
  eng::Application::SetScreenSize(800, 600);
  const GUIManager::ScreenBox box = overlay->ScreenRect();
  EXPECT_FLOAT_EQ(box.left, 400);
  EXPECT_FLOAT_EQ(box.top, 0);
  EXPECT_FLOAT_EQ(box.width, 400);
  EXPECT_FLOAT_EQ(box.height, 600);
}

}  // namespace
