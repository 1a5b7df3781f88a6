/*
 * Exercises the input that on-screen controls produce: named virtual buttons and axes, the handler
 * that presses a button and the stick that writes two axes. A press or release changes the held
 * state at once, while its edge shows in the following frame, and an axis changes at once. Small
 * components press and read from their updates to check the timing within a frame; the other tests
 * call the controls directly. Controls must also let go of what they hold when their object is
 * switched off.
 */
#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"
#include "platform/input/TouchStick.h"
#include "platform/input/VirtualButtonHandler.h"
#include "platform/input/VirtualInput.h"
#include "tests/input/InputFixture.h"

namespace {

using eng::VirtualInput;

// The unnamed namespace keeps this type apart from a type of the same name in another test source
// of the same program.
struct Seen {
  bool held, down, up;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

// Reading is enough to create a name, so this can be called for a button that nothing has pressed
// yet.
Seen Virtual(const char* name) { return {VirtualInput::IsHeld(name), VirtualInput::WentDown(name), VirtualInput::WentUp(name)}; }

// Presses and releases "Fire" from its update, as an on-screen button's event would mid-frame.
class FireFinger : public eng::Component {
 public:
  std::vector<char> script;  // one entry per frame: 'p' press, 'r' release, 'b' both, '.' nothing
  size_t frame = 0;
  void OnUpdate() override {
    // Past the end of the script a frame counts as '.', so a test may run longer than its script.
    const char step = frame < script.size() ? script[frame] : '.';
    ++frame;
    // The press is handled before the release, so 'b' gives both in that order within one update.
    if (step == 'p' || step == 'b') VirtualInput::Press("Fire");
    if (step == 'r' || step == 'b') VirtualInput::Release("Fire");
  }
};
REGISTER_COMPONENT(FireFinger, 0) {}

// The on-screen look pad: presses "RightTouchPad" when a touch begins on it.
class LookPad : public eng::Component {
 public:
  void OnUpdate() override {
    // Only a beginning touch presses the pad, and nothing here releases it.
    for (int i = 0; i < eng::Input::TouchCount(); ++i)
      if (eng::Input::GetTouch(i).phase == eng::TouchPhase::Began) VirtualInput::Press("RightTouchPad");
  }
};
REGISTER_COMPONENT(LookPad, 0) {}

// Reads the pad later in the same frame, as the game's input mapping does.
class LookReader : public eng::Component {
 public:
  // Stays at -1 until a touch begins while the pad is held.
  int followedFinger = -1;
  void OnUpdate() override {
    // This depends on the held state changing at once. If it lagged by a frame, the touch would no
    // longer be in its Began phase when the pad read as held.
    if (!VirtualInput::IsHeld("RightTouchPad")) return;
    for (int i = 0; i < eng::Input::TouchCount(); ++i)
      if (eng::Input::GetTouch(i).phase == eng::TouchPhase::Began) followedFinger = eng::Input::GetTouch(i).fingerId;
  }
};
// The order value 10 against LookPad's 0 makes this update run after the one that presses the pad.
REGISTER_COMPONENT(LookReader, 10) {}

using VirtualInputTest = InputTest;

TEST_F(VirtualInputTest, ControlPressedByABeganTouchIsHeldWhileThatTouchStillBegins) {
  eng::SceneObject* pad = engine->CreateObject("RightTouchPad");
  // The reader is added before the pad, so the order in which they were added cannot be what makes
  // the test pass.
  auto* reader = pad->AddComponent<LookReader>();
  pad->AddComponent<LookPad>();
  // One frame without touches lets both components start before the finger arrives.
  Frames(1);
  eng::Input::FeedTouch(5, {800, 300}, eng::TouchPhase::Began);
  // A single frame has to do: the touch begins, the pad presses, and the reader sees the held pad
  // together with the Began phase. In the next frame the touch would be Stationary and
  // followedFinger would remain -1.
  Frames(1);
  EXPECT_EQ(reader->followedFinger, 5);
}

TEST_F(VirtualInputTest, HeldFollowsAtOnceAndEdgesShowInTheFrameAfterForOneFrame) {
  auto* finger = engine->CreateObject("Finger")->AddComponent<FireFinger>();
  // The leading '.' is used up by the starting frame, so expected[0] belongs to the first 'p'. The
  // ninth expected frame runs past the end of the script.
  finger->script = {'.', 'p', '.', '.', 'r', '.', 'b', '.', '.'};
  Frames(1);  // the finger starts
  const std::vector<Seen> expected = {
      {true, false, false},   // pressed during this frame: held at once, the edge comes next frame
      {true, true, false},    {true, false, false},
      {false, false, false},  // released during this frame
      {false, false, true},
      {false, false, false},  // pressed and released during this frame
      {false, true, false},   {false, false, true}, {false, false, false},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    Frames(1);
    EXPECT_EQ(Virtual("Fire"), expected[i]) << "frame " << i;
  }
}

TEST_F(VirtualInputTest, NamesAreMadeOnFirstUseWithoutErrorsAndAxesChangeAtOnce) {
  // This name is not among the buttons in the fixture's input.json. Virtual names need no
  // definition, so the read gives released and logs nothing.
  EXPECT_EQ(Virtual("Throw Grenade"), (Seen{false, false, false}));
  EXPECT_EQ(VirtualInput::Axis("Joystick Look X"), 0.f);
  VirtualInput::SetAxis("Joystick Look X", 0.25f);
  // No frame has run since the write, so the value cannot have waited for a sampling.
  EXPECT_EQ(VirtualInput::Axis("Joystick Look X"), 0.25f);
  Frames(2);
  EXPECT_EQ(VirtualInput::Axis("Joystick Look X"), 0.25f);
  EXPECT_EQ(eng::Log::Count("Input:"), 0);
}

TEST_F(VirtualInputTest, ButtonHandlerHoldsItsButtonUntilReleasedOrReset) {
  auto* run = engine->CreateObject("Run")->AddComponent<eng::VirtualButtonHandler>();
  run->buttonName = "Forward";
  const auto* type = eng::TypeRegistry::Instance().Find("VirtualButtonHandler");
  ASSERT_NE(type, nullptr);
  // Goes through the type registry, where operations are found by their text name. This also
  // checks that the method is registered under that name, which a direct call would not.
  type->Operation("SetDownState")->invoke(*run, {});  // as the button's press event calls it
  Frames(1);
  // The press came between frames, so its down edge belongs to the frame that has just run.
  EXPECT_EQ(Virtual("Forward"), (Seen{true, true, false}));
  Frames(5);
  EXPECT_EQ(Virtual("Forward"), (Seen{true, false, false}));
  // If the handler pressed again, a second down edge would show in the next frame.
  run->SetDownState();  // a second press of a held handler changes nothing
  Frames(1);
  EXPECT_EQ(Virtual("Forward"), (Seen{true, false, false}));

  type->Operation("Reset")->invoke(*run, {});
  // The handler's own state clears at once, while the button's up edge waits for the next frame.
  EXPECT_FALSE(run->IsPressed());
  Frames(1);
  EXPECT_EQ(Virtual("Forward"), (Seen{false, false, true}));
  Frames(1);
  EXPECT_EQ(Virtual("Forward"), (Seen{false, false, false}));
}

TEST_F(VirtualInputTest, ReleaseComesOnlyFromTheHandlerThatPressedButResetReleasesAnyway) {
  auto* fire = engine->CreateObject("Fire A")->AddComponent<eng::VirtualButtonHandler>();
  auto* other = engine->CreateObject("Fire B")->AddComponent<eng::VirtualButtonHandler>();
  fire->buttonName = other->buttonName = "Fire";
  fire->SetDownState();
  // This handler has not pressed anything, so its release is ignored even though it shares the
  // button name. Otherwise one control could let go of a button that another is still holding.
  other->SetUpState();
  Frames(2);
  EXPECT_TRUE(VirtualInput::IsHeld("Fire"));
  // Reset does not ask who pressed: it releases the shared button although the other handler did
  // the pressing.
  other->Reset();
  Frames(1);
  EXPECT_FALSE(VirtualInput::IsHeld("Fire"));
}

TEST_F(VirtualInputTest, HidingAHeldControlReleasesItsButton) {
  auto* object = engine->CreateObject("Jump Button");
  auto* jump = object->AddComponent<eng::VirtualButtonHandler>();
  jump->buttonName = "Jump";
  jump->SetDownState();
  Frames(1);
  // A hidden control gets no release from the finger, so switching the object off has to release
  // the button. The up edge then shows as after an ordinary release.
  object->SetActive(false);
  Frames(1);
  EXPECT_EQ(Virtual("Jump"), (Seen{false, false, true}));
}

TEST_F(VirtualInputTest, TouchStickValueIsOffsetOverRangeInsideTheUnitCircle) {
  auto* stick = engine->CreateObject("Left Stick")->AddComponent<eng::TouchStick>();
  stick->range = 100;
  struct Case {
    eng::Vec2 finger, value;
  };
  // About 0.7071, which makes (d, d) a vector of length 1, a diagonal point on the rim.
  const float d = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {{200, 200}, {0, 0}},            // on the centre
      {{250, 200}, {0.5f, 0}},         // inside
      {{130, 160}, {-0.7f, -0.4f}},    // inside, both axes
      {{200, 300}, {0, 1}},            // on the rim
      {{200 - 100 * d, 200 + 100 * d}, {-d, d}},  // on the rim, diagonal
      {{500, 200}, {1, 0}},            // beyond: clamped to the rim
      {{400, 400}, {d, d}},            // beyond, diagonal: direction kept
  };
  // The spot where the finger lands becomes the centre. Each later drag is measured from it and
  // not from the drag before.
  stick->Begin({200, 200});
  for (const auto& c : cases) {
    stick->Drag(c.finger);
    EXPECT_NEAR(stick->Value().x, c.value.x, 1e-5) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(stick->Value().y, c.value.y, 1e-5) << c.finger.x << "," << c.finger.y;
    EXPECT_EQ(stick->GetAxis("Horizontal"), stick->Value().x);
    // The stick writes the virtual axes during Drag, so no frame is needed before reading them.
    EXPECT_EQ(VirtualInput::Axis("Horizontal"), stick->Value().x);
    EXPECT_EQ(VirtualInput::Axis("Vertical"), stick->Value().y);
  }
  stick->End();
  EXPECT_EQ(stick->Value(), eng::Vec2(0, 0));
  EXPECT_EQ(VirtualInput::Axis("Vertical"), 0.f);
  // After End this drag must be ignored; measured from the old centre it would give a value on the
  // rim.
  stick->Drag({300, 300});  // no finger on the stick any more
  EXPECT_EQ(stick->Value(), eng::Vec2(0, 0));
}

TEST_F(VirtualInputTest, TouchStickWritesItsOwnAxisNamesAndLetsGoWhenHidden) {
  auto* object = engine->CreateObject("Look Stick");
  auto* stick = object->AddComponent<eng::TouchStick>();
  stick->horizontalAxisName = "Joystick Look X";
  stick->verticalAxisName = "Joystick Look Y";
  stick->range = 50;
  stick->Begin({0, 0});
  stick->Drag({-25, 10});
  // With a range of 50, the drag to (-25, 10) gives -25 / 50 = -0.5 and 10 / 50 = 0.2.
  EXPECT_FLOAT_EQ(VirtualInput::Axis("Joystick Look X"), -0.5f);
  EXPECT_FLOAT_EQ(stick->GetAxis("Joystick Look Y"), 0.2f);
  // Once its axes are renamed, the stick answers 0 for "Horizontal" and leaves the virtual axis of
  // that name alone.
  EXPECT_EQ(stick->GetAxis("Horizontal"), 0.f);
  EXPECT_EQ(VirtualInput::Axis("Horizontal"), 0.f);
  object->SetActive(false);
  // No frame has run since the object was switched off, so the stick lets go and clears its axis
  // during that call.
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(VirtualInput::Axis("Joystick Look X"), 0.f);
}

TEST_F(VirtualInputTest, TouchStickWithoutRangeReportsItAndReadsZero) {
  auto* stick = engine->CreateObject("Bad Stick")->AddComponent<eng::TouchStick>();
  stick->range = 0;
  stick->Begin({10, 10});
  // The drag is 80 pixels from the centre. With a range of 0 there is no valid quotient, so the
  // value stays at zero.
  stick->Drag({90, 10});
  EXPECT_EQ(stick->Value(), eng::Vec2(0, 0));
  // Beginning and dragging together produce one message, and it names the object so that the wrong
  // setting can be found.
  EXPECT_EQ(eng::Log::Count("TouchStick on \"Bad Stick\": range must be above 0 pixels"), 1);
}

}  // namespace
