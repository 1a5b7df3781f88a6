// Desktop input reaching the game: clicks on on-screen buttons, keys on virtual buttons and on the
// controls that hold them, and the mouse looking around through the look pad.
#include "app/client/SdlInput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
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
