// Desktop input reaching the game: clicks on on-screen buttons, keys on virtual buttons and on the
// controls that hold them, and the mouse looking around through the look pad.
#include "app/client/SdlInput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/LayoutSpace.h"
#include "tests/client/ClickCounter.h"
#include "tests/client/ClientFixture.h"

namespace {

class InputTest : public ClientTest {
 protected:
  void SetUp() override { ClickCounter::Reset(); }
};

TEST_F(InputTest, ClickOnAButtonRunsItsOperation) {
  ASSERT_TRUE(Start(FixtureContent(), "Controls"));
  Frames(2);
  const eng::Vec2 go = CentreOf("Canvas/Go");
  Mouse(SDL_BUTTON_LEFT, true, go);
  Frames(2);
  EXPECT_EQ(ClickCounter::clicks, 0) << "a click happens when the button comes up";
  Mouse(SDL_BUTTON_LEFT, false, go);
  Frames(2);
  EXPECT_EQ(ClickCounter::clicks, 1);
}

TEST_F(InputTest, ClickBesideAButtonRunsNothing) {
  ASSERT_TRUE(Start(FixtureContent(), "Controls"));
  Frames(2);
  const eng::Vec2 beside = CentreOf("Canvas/Go") + eng::Vec2(0, 200);
  Mouse(SDL_BUTTON_LEFT, true, beside);
  Frames(1);
  Mouse(SDL_BUTTON_LEFT, false, beside);
  Frames(2);
  EXPECT_EQ(ClickCounter::clicks, 0);
}

TEST_F(InputTest, PressLeavingTheButtonIsNoClick) {
  ASSERT_TRUE(Start(FixtureContent(), "Controls"));
  Frames(2);
  Mouse(SDL_BUTTON_LEFT, true, CentreOf("Canvas/Go"));
  Frames(1);
  Mouse(SDL_BUTTON_LEFT, false, CentreOf("Canvas/Go") + eng::Vec2(0, 200));
  Frames(2);
  EXPECT_EQ(ClickCounter::clicks, 0);
}

// A key bound to a control presses the control shown on screen (running its own events), and holds
// the virtual button through it; W stands for "Forward".
TEST_F(InputTest, KeyPressesTheOnScreenControlOfItsVirtualButton) {
  ASSERT_TRUE(Start(FixtureContent(), "Controls"));
  Frames(2);
  Key(SDL_SCANCODE_W, true);
  Frames(2);
  EXPECT_TRUE(eng::VirtualInput::IsHeld("Forward"));
  EXPECT_EQ(ClickCounter::presses, 1);
  Key(SDL_SCANCODE_W, false);
  Frames(2);
  EXPECT_FALSE(eng::VirtualInput::IsHeld("Forward"));
}

// Without a control on screen the key holds the virtual button itself.
TEST_F(InputTest, KeyHoldsItsVirtualButtonWhenNoControlShows) {
  struct Case {
    SDL_Scancode key;
    const char* button;
  };
  const Case cases[] = {{SDL_SCANCODE_S, "Back"},          {SDL_SCANCODE_A, "Left"},
                        {SDL_SCANCODE_D, "Right"},         {SDL_SCANCODE_R, "Reload"},
                        {SDL_SCANCODE_G, "Throw Grenade"}, {SDL_SCANCODE_E, "Select Next Weapon"}};
  ASSERT_TRUE(Start(FixtureContent(), "Controls"));
  Frames(2);
  for (const Case& c : cases) {
    Key(c.key, true);
    Frames(1);
    EXPECT_TRUE(eng::VirtualInput::IsHeld(c.button)) << c.button;
    Key(c.key, false);
    Frames(1);
    EXPECT_FALSE(eng::VirtualInput::IsHeld(c.button)) << c.button;
  }
  EXPECT_EQ(ClickCounter::presses, 0);
}

TEST_F(InputTest, KeyHoldsItsEngineButton) {
  ASSERT_TRUE(Start(FixtureContent(), "Controls"));
  Frames(2);
  Key(SDL_SCANCODE_LSHIFT, true);
  Frames(1);
  EXPECT_TRUE(eng::Input::GetButton("Sprint"));
  Key(SDL_SCANCODE_LSHIFT, false);
  Frames(1);
  EXPECT_FALSE(eng::Input::GetButton("Sprint"));
}

TEST_F(InputTest, EscapeTapsThePauseButton) {
  ASSERT_TRUE(Start(FixtureContent(), "Controls"));
  Frames(2);
  Key(SDL_SCANCODE_ESCAPE, true);
  Frames(1);
  Key(SDL_SCANCODE_ESCAPE, false);
  Frames(2);
  EXPECT_EQ(ClickCounter::pauses, 1);
}

// During play the mouse holds the look pad with a finger of its own: it comes down on the pad in the
// frame the pad is first held, and moves with the mouse (screen y up).
TEST_F(InputTest, MouseLooksThroughTheLookPad) {
  ASSERT_TRUE(Start(FixtureContent(), "Play"));
  Frames(2);
  EXPECT_TRUE(eng::VirtualInput::IsHeld("RightTouchPad"));
  ASSERT_EQ(eng::Input::TouchCount(), 1);
  MouseMotion(12, 5);
  Frames(1);
  ASSERT_EQ(eng::Input::TouchCount(), 1);
  const eng::Touch touch = eng::Input::GetTouch(0);
  EXPECT_EQ(touch.phase, eng::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(touch.deltaPosition.x, 12);
  EXPECT_FLOAT_EQ(touch.deltaPosition.y, -5);
}

// A real finger hands the look pad to the fingers (the pad follows the first finger on it), until the
// mouse is clicked again.
TEST_F(InputTest, AFingerTakesTheLookPadFromTheMouseUntilAClick) {
  ASSERT_TRUE(Start(FixtureContent(), "Play"));
  Frames(2);
  ASSERT_TRUE(app->Input().MouseLooking());
  for (const SDL_EventType type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_FALSE(app->Input().MouseLooking());
  }
  Frames(2);
  EXPECT_FALSE(app->Input().MouseLooking()) << "lifting the finger gives the pad back to no one";
  Mouse(SDL_BUTTON_LEFT, true, {100, 100});
  Mouse(SDL_BUTTON_LEFT, false, {100, 100});
  Frames(2);
  EXPECT_TRUE(app->Input().MouseLooking());
}

TEST_F(InputTest, LeftClickFiresWhileLooking) {
  ASSERT_TRUE(Start(FixtureContent(), "Play"));
  Frames(2);
  Mouse(SDL_BUTTON_LEFT, true, {100, 100});
  Frames(2);
  EXPECT_TRUE(eng::VirtualInput::IsHeld("Fire"));
  Mouse(SDL_BUTTON_LEFT, false, {100, 100});
  Frames(2);
  EXPECT_FALSE(eng::VirtualInput::IsHeld("Fire"));
}

TEST_F(InputTest, StoppedTimeGivesThePointerBack) {
  ASSERT_TRUE(Start(FixtureContent(), "Play"));
  Frames(2);
  ASSERT_TRUE(app->Input().MouseLooking());
  eng::Time::SetTimeScale(0);
  Frames(2);
  EXPECT_FALSE(app->Input().MouseLooking());
  EXPECT_FALSE(eng::VirtualInput::IsHeld("RightTouchPad"));
  eng::Time::SetTimeScale(1);
  Frames(1);
  EXPECT_TRUE(app->Input().MouseLooking());
}

}  // namespace

namespace {

// The pause button of a level, 45 layout units in from the top-right corner, is pressed by the mouse,
// by a finger and by a touch given in layout units (as the scenario runner gives them) at every window
// shape: all three go through the one mapping between window, screen and layout.
class InputSizeTest : public ClientTest, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  bool Paused() {
    Frames(2);
    const bool paused = eng::Time::TimeScale() == 0 && app->GetEngine().Find("Level Canvas/Pause Panel");
    Click("Level Canvas/Pause Panel/Card/Resume Button");
    Frames(2);
    return paused;
  }
  void Finger(SDL_EventType type, eng::Vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = window.x / static_cast<float>(app->View().window.x);
    e.tfinger.y = window.y / static_cast<float>(app->View().window.y);
    SDL_PushEvent(&e);
  }
};

TEST_P(InputSizeTest, MouseFingerAndLayoutTouchesAgree) {
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "2", 0.25f, GetParam()));
  app->Input().SetMouseLook(false);
  Frames(2);
  Click("Level Canvas/Skip Button");
  Frames(1);
  Click("Level Canvas/Task PopUp/Card/OK Button");
  Frames(2);
  const eng::Vec2 screen(GetParam());
  const eng::Vec2 layout = eng::LayoutSpace::Size(screen) - eng::Vec2(45, 45);
  const eng::Vec2 window = app->View().LayoutToWindow(layout);
  const eng::Vec2 widget = CentreOf("Level Canvas/Game Controls/Pause Button");
  EXPECT_NEAR(eng::LayoutSpace::ToScreen(layout, screen).x, widget.x, 1);
  EXPECT_NEAR(eng::LayoutSpace::ToScreen(layout, screen).y, widget.y, 1);

  const eng::Vec2 pixel = eng::LayoutSpace::ToScreen(layout, screen);
  Mouse(SDL_BUTTON_LEFT, true, pixel);
  Frames(1);
  Mouse(SDL_BUTTON_LEFT, false, pixel);
  EXPECT_TRUE(Paused()) << "mouse";

  Finger(SDL_FINGERDOWN, window);
  Frames(1);
  Finger(SDL_FINGERUP, window);
  EXPECT_TRUE(Paused()) << "finger";

  eng::Input::FeedTouch(3, eng::LayoutSpace::ToScreen(layout, screen), eng::TouchPhase::Began);
  Frames(1);
  eng::Input::FeedTouch(3, eng::LayoutSpace::ToScreen(layout, screen), eng::TouchPhase::Ended);
  EXPECT_TRUE(Paused()) << "layout touch";
}

INSTANTIATE_TEST_SUITE_P(Windows, InputSizeTest,
                         ::testing::Values(glm::ivec2{800, 600}, glm::ivec2{1920, 1080}, glm::ivec2{2560, 1080},
                                           glm::ivec2{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
