/*
 * Feeds touches, buttons, axes and the movement stick into the engine, then reads the values
 * InputControl works out from them. Each test sets the input first and runs a frame after it,
 * because the fields change only when the component updates. What is held stays held from frame to
 * frame, so tests that go through a table release the buttons between cases. Movement, look,
 * restarting, one-frame presses and the direction pad each have their own tests.
 */
#include <string>
#include <vector>

#include "platform/engine/FrameTime.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "tests/controls/ControlsFixture.h"

namespace {

using eng::Input;
using eng::TouchPhase;
using eng::Vec2;
using eng::VirtualInput;

// The look speeds expected below hold only if Frames advances the clock by this step.
constexpr double kFrame = 1.0 / 60;

TEST_F(ControlsTest, StickPassesThroughTheDeadZone) {
  struct Case {
    float deadzone;
    Vec2 stick;
    Vec2 move;
  };
  const std::vector<Case> cases = {
      {0.25f, {0.2f, 0}, {0, 0}},         // inside the dead zone: nothing
      {0.25f, {0, 0.25f}, {0, 0}},        // exactly at it: still nothing
      {0.25f, {0.625f, 0}, {0.5f, 0}},    // half-way through the live range: half speed
      {0.25f, {0, -0.625f}, {0, -0.5f}},  // the same backwards
      {0.25f, {0.6f, 0.8f}, {0.6f, 0.8f}},  // full deflection stays full, in its direction
      {0.5f, {0, 0.75f}, {0, 0.5f}},
      {1.0f, {1, 0}, {0, 0}},  // a dead zone over the whole stick leaves it dead, not NaN
  };
  for (const Case& c : cases) {
    input->deadzone = c.deadzone;
    // Deflect lifts the finger and starts again from the centre, so no case inherits the
    // deflection of the one before.
    Deflect(c.stick);
    Frames(1);
    EXPECT_NEAR(input->moveX, c.move.x, 1e-5) << "dead zone " << c.deadzone << ", stick " << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(input->moveY, c.move.y, 1e-5) << "dead zone " << c.deadzone << ", stick " << c.stick.x << "," << c.stick.y;
  }
}

// Opposite buttons cancel out. The stick is at rest throughout, so the combined movement must
// equal the share of the buttons.
TEST_F(ControlsTest, MovementButtonsPairUp) {
  struct Case {
    std::vector<std::string> held;
    float moveXButton, moveYButton;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{"Left"}, -1, 0},
      {{"Right"}, 1, 0},
      {{"Left", "Right"}, 0, 0},
      {{"Forward"}, 0, 1},
      {{"Back"}, 0, -1},
      {{"Forward", "Back"}, 0, 0},
      {{"Left", "Forward"}, -1, 1},
  };
  for (const Case& c : cases) {
    // Buttons stay pressed between cases, so all four are let go before the case presses its own.
    for (const char* name : {"Left", "Right", "Forward", "Back"}) VirtualInput::Release(name);
    for (const std::string& name : c.held) VirtualInput::Press(name);
    Frames(1);
    const std::string label = "held " + std::to_string(c.held.size()) + (c.held.empty() ? "" : " from " + c.held[0]);
    EXPECT_EQ(input->moveXButton, c.moveXButton) << label;
    EXPECT_EQ(input->moveYButton, c.moveYButton) << label;
    EXPECT_EQ(input->moveX, c.moveXButton) << label;
    EXPECT_EQ(input->moveY, c.moveYButton) << label;
  }
}

// The two sources are added without a limit, so the button's 1 and the stick's 1 give 2. Code that
// reads moveY cannot take 1 as its maximum.
TEST_F(ControlsTest, ForwardButtonAndFullStickAddUp) {
  VirtualInput::Press("Forward");
  Deflect({0, 1});
  Frames(1);
  EXPECT_TRUE(input->forwardHold);
  EXPECT_FLOAT_EQ(input->moveY, 2);
  EXPECT_FLOAT_EQ(input->moveX, 0);
}

TEST_F(ControlsTest, LookFollowsTheFingerThatBeganOnThePad) {
  // Different factors for the two axes show that each is applied to its own: a drag of (10, 8)
  // becomes (20, 4).
  input->sensitivityX = 2;
  input->sensitivityY = 0.5f;
  // The pad counts as an engine button of its own. Touches turn the view only while it is held.
  VirtualInput::Press("RightTouchPad");
  Input::FeedTouch(3, {800, 300}, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(input->MouseX(), 0);  // a touch that just began has not moved

  Input::FeedTouch(3, {810, 308}, TouchPhase::Moved);
  Frames(1);
  EXPECT_FLOAT_EQ(input->MouseX(), 20);
  EXPECT_FLOAT_EQ(input->MouseY(), 4);
  // The look speed is the scaled finger movement times the frame time times 50, here 20 / 60 * 50,
  // or about 16.67.
  EXPECT_NEAR(input->lookX, 20 * kFrame * 50, 1e-4);
  EXPECT_NEAR(input->lookY, 4 * kFrame * 50, 1e-4);

  // A second finger that comes down and moves does not take the look over.
  Input::FeedTouch(4, {900, 100}, TouchPhase::Began);
  Frames(1);
  Input::FeedTouch(4, {960, 160}, TouchPhase::Moved);
  // Finger 3 goes from 810 to 813, which gives 3 * 2 = 6. Had finger 4 been followed, its 60
  // pixels would have given 120.
  Input::FeedTouch(3, {813, 308}, TouchPhase::Moved);
  Frames(1);
  EXPECT_FLOAT_EQ(input->MouseX(), 6);
  EXPECT_FLOAT_EQ(input->MouseY(), 0);

  // While the followed finger is gone, the last look speed is kept.
  Input::FeedTouch(3, {823, 318}, TouchPhase::Ended);
  Frames(1);
  Input::FeedTouch(4, {990, 190}, TouchPhase::Moved);
  Frames(1);
  // These come from the last stretch of finger 3, up to the point where it was lifted: 10 * 2 and
  // 10 * 0.5. Finger 4 has since moved 30 pixels each way without changing them.
  EXPECT_FLOAT_EQ(input->MouseX(), 20);
  EXPECT_FLOAT_EQ(input->MouseY(), 5);
  EXPECT_GT(input->lookX, 0);

  // Letting go of the pad stops the look in the frame the release is seen.
  VirtualInput::Release("RightTouchPad");
  Frames(1);
  EXPECT_EQ(input->MouseX(), 0);
  EXPECT_EQ(input->lookX, 0);
  EXPECT_EQ(input->lookY, 0);
}

TEST_F(ControlsTest, ANewDragFollowsTheNewFinger) {
  VirtualInput::Press("RightTouchPad");
  Input::FeedTouch(3, {800, 300}, TouchPhase::Began);
  Frames(1);
  VirtualInput::Release("RightTouchPad");
  Input::FeedTouch(3, {800, 300}, TouchPhase::Ended);
  // The release has to be seen in a frame of its own before the pad is pressed again, or the two
  // drags would run into one.
  Frames(2);

  VirtualInput::Press("RightTouchPad");
  Input::FeedTouch(8, {700, 200}, TouchPhase::Began);
  Frames(1);
  Input::FeedTouch(8, {693, 200}, TouchPhase::Moved);
  Frames(1);
  // From 700 to 693 with the sensitivity left as it was created. The start of the old drag at 800
  // must play no part.
  EXPECT_FLOAT_EQ(input->MouseX(), -7);
}

TEST_F(ControlsTest, LookIsZeroWhilePaused) {
  VirtualInput::Press("RightTouchPad");
  Input::FeedTouch(3, {800, 300}, TouchPhase::Began);
  Frames(1);
  // The look is multiplied by the frame's game time, which is zero at this scale. The finger
  // movement is not, so the two part ways.
  eng::Time::SetTimeScale(0);
  Input::FeedTouch(3, {830, 330}, TouchPhase::Moved);
  Frames(1);
  EXPECT_FLOAT_EQ(input->MouseX(), 30);  // the finger moved...
  EXPECT_EQ(input->lookX, 0);            // ...but a paused game does not turn the view
  EXPECT_EQ(input->lookY, 0);
}

TEST_F(ControlsTest, WithoutThePadTouchesDoNotLook) {
  Input::FeedTouch(3, {800, 300}, TouchPhase::Began);
  Frames(1);
  Input::FeedTouch(3, {850, 300}, TouchPhase::Moved);
  Frames(1);
  EXPECT_EQ(input->MouseX(), 0);
  EXPECT_EQ(input->lookX, 0);
}

TEST_F(ControlsTest, RestartingPlayerKeepsEveryFlagButFire) {
  VirtualInput::Press("Forward");
  VirtualInput::Press("Crouch");
  Frames(1);
  ASSERT_TRUE(input->forwardHold);
  ASSERT_EQ(input->moveY, 1);

  // While the body is restarting the input state stops reading its buttons, and the flags keep
  // their last values. Fire is the exception and is cleared, so the hold set by hand on the next
  // line must be gone after the frame.
  body->restarting = true;
  input->fireHold = true;
  VirtualInput::Release("Forward");
  VirtualInput::Release("Crouch");
  VirtualInput::Press("Jump");
  Frames(1);
  EXPECT_FALSE(input->fireHold);
  EXPECT_TRUE(input->forwardHold);
  EXPECT_TRUE(input->crouchHold);
  EXPECT_FALSE(input->jumpHold);
  EXPECT_EQ(input->moveY, 1);

  body->restarting = false;
  // Reading resumes with what is held now. Jump went down during the restart and is still down, so
  // it shows up at last, while the released Forward drops out.
  Frames(1);
  EXPECT_FALSE(input->forwardHold);
  EXPECT_TRUE(input->jumpHold);
  EXPECT_EQ(input->moveY, 0);
}

TEST_F(ControlsTest, ButtonsReachTheirFlags) {
  struct Case {
    const char* name;
    // True for names pressed through VirtualInput, false for those fed to Input as device buttons.
    bool virtualButton;
    // A pointer to member, so that the table can name the flag each button should set.
    bool InputControl::*flag;
  };
  const std::vector<Case> cases = {
      {"Fire", true, &InputControl::firePress},
      {"Zoom", true, &InputControl::zoomPress},
      {"Reload", true, &InputControl::reloadPress},
      {"Jump", true, &InputControl::jumpPress},
      {"Select Next Weapon", true, &InputControl::selectNextPress},
      {"Select Previous Weapon", true, &InputControl::selectPrevPress},
      {"Select Next Grenade", true, &InputControl::selectGrenPress},
      {"Fire Mode", false, &InputControl::fireModePress},
      {"Use", false, &InputControl::usePress},
      {"Melee Attack", false, &InputControl::meleePress},
      {"Bullet Time", false, &InputControl::bulletTimePress},
      {"Select Weapon 0", false, &InputControl::selectWeap0Press},
      {"Select Weapon 3", false, &InputControl::selectWeap3Press},
      {"Select Weapon 9", false, &InputControl::selectWeap9Press},
  };
  for (const Case& c : cases) {
    if (c.virtualButton) VirtualInput::Press(c.name);
    else Input::FeedButton(c.name, true);
    Frames(1);
    EXPECT_TRUE(input->*c.flag) << c.name << " went down";
    // The button is still down in this second frame; only the change from up to down counts as a
    // press.
    Frames(1);
    EXPECT_FALSE(input->*c.flag) << c.name << " is a press for one frame only";
    if (c.virtualButton) VirtualInput::Release(c.name);
    else Input::FeedButton(c.name, false);
    // Lets the release be seen, so the next case starts with nothing held.
    Frames(1);
  }
  EXPECT_TRUE(eng::Log::Captured().empty()) << "every name the input state reads is defined";
}

TEST_F(ControlsTest, DirectionPadPressesOncePerHold) {
  Input::FeedAxis("Xbox Dpad X", 1);
  Frames(1);
  EXPECT_TRUE(input->xboxDpadRightHold);
  EXPECT_TRUE(input->xboxDpadRightPress);
  Frames(1);
  EXPECT_TRUE(input->xboxDpadRightHold);
  EXPECT_FALSE(input->xboxDpadRightPress);

  // The axis jumps from one end to the other with no frame at the centre. The new direction must
  // still count as a fresh press.
  Input::FeedAxis("Xbox Dpad X", -1);
  Frames(1);
  EXPECT_FALSE(input->xboxDpadRightHold);
  EXPECT_TRUE(input->xboxDpadLeftHold);
  EXPECT_TRUE(input->xboxDpadLeftPress);

  Input::FeedAxis("Xbox Dpad X", 0);
  Input::FeedAxis("Xbox Dpad Y", 1);
  Frames(1);
  EXPECT_FALSE(input->xboxDpadLeftHold);
  EXPECT_FALSE(input->xboxDpadLeftPress);
  EXPECT_TRUE(input->xboxDpadUpPress);
}

// The result is the square of the input with its sign, times the smoothed frame time times 60. At
// a steady 60 frames a second the last two cancel out, and 0.5 gives 0.25.
TEST_F(ControlsTest, AccelerateInputSquaresTheStickKeepingItsSign) {
  Frames(1);
  // Read from the clock, so the expected values follow whatever smoothing the engine applies.
  const double smooth = eng::Time::SmoothDeltaTime();
  EXPECT_NEAR(input->AccelerateInput(0.5f), 0.25 * smooth * 60, 1e-6);
  EXPECT_NEAR(input->AccelerateInput(-0.5f), -0.25 * smooth * 60, 1e-6);
  EXPECT_EQ(input->AccelerateInput(0), 0);
}

}  // namespace
