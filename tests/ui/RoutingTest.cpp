/*
 * Checks which widget a touch reaches and which events that widget then gets as the finger
 * presses, moves, lifts or is cancelled. A typical test builds widgets on a canvas, feeds touches
 * through the fixture with one engine frame per phase, and then reads what the probes recorded.
 * ButtonProbe hears a button through persistent calls bound to operations registered by name,
 * while PadProbe receives the pointer callbacks itself. Where rectangles overlap, the outcome
 * turns on scene order, sorting order, visibility or whether the button is interactable.
 */
#include <vector>

#include "platform/engine/Reflect.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;

// Counts a button's events through persistent calls, as a scene would wire them.
class ButtonProbe : public eng::Component {
 public:
  int presses = 0, releases = 0, clicks = 0;
  void Press() { ++presses; }
  void Release() { ++releases; }
  void Clicked() { ++clicks; }
};
// These strings are the names CallOn looks up, so renaming one here means changing Wire as well.
REGISTER_COMPONENT(ButtonProbe, 0) {
  t.Op("Press", &ButtonProbe::Press);
  t.Op("Release", &ButtonProbe::Release);
  t.Op("Clicked", &ButtonProbe::Clicked);
}

// A touch pad: records every pointer event it gets.
class PadProbe : public eng::Component, public eng::PointerHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(const eng::Touch& t) override { Note("down", t); }
  void OnPointerDrag(const eng::Touch& t) override { Note("drag", t); }
  void OnPointerUp(const eng::Touch& t) override { Note("up", t); }
  void OnPointerClick(const eng::Touch& t) override { Note("click", t); }

 private:
  // The casts cut off fractions, so a touch at (700, 300) is recorded as "down 700,300" and the
  // expected lists can be written as whole numbers.
  void Note(const char* what, const eng::Touch& t) {
    events.push_back(std::string(what) + " " + std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y)));
  }
};
REGISTER_COMPONENT(PadProbe, 0) {}

// Binds a call to one probe's operation. The name is resolved here through the probe's type, so it
// must be one of those registered above.
eng::PersistentCall CallOn(ButtonProbe* probe, const char* op) {
  eng::PersistentCall call;
  call.targetObject = eng::ObjectRef(&probe->Object());
  call.targetComponent = probe;
  call.operation = probe->Type().Operation(op);
  return call;
}

class RoutingTest : public UiTest {
 protected:
  // The base call must come first: it replaces the engine, and the canvas has to be created in the
  // engine the test will use.
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  // Puts the probe on the button's own object and hooks up all three events. The probe is not a
  // pointer handler, so it counts only what the button raises and takes no touches itself.
  ButtonProbe* Wire(eng::Button* button) {
    auto* probe = button->Object().AddComponent<ButtonProbe>();
    button->onPress.Add(CallOn(probe, "Press"));
    button->onRelease.Add(CallOn(probe, "Release"));
    button->onClick.Add(CallOn(probe, "Clicked"));
    return probe;
  }
  eng::SceneObject* canvas = nullptr;
};

// Below spans 400 to 600 across and Above spans 450 to 650, so x = 520 is inside both and x = 420
// only inside Below. Both have the same parent, which leaves creation order to decide the overlap.
TEST_F(RoutingTest, TheLaterOfTwoOverlappingButtonsTakesTheTouch) {
  eng::Button* below = MakeButton("Below", canvas, {500, 300}, {200, 100});
  eng::Button* above = MakeButton("Above", canvas, {550, 300}, {200, 100});
  ButtonProbe* belowProbe = Wire(below);
  ButtonProbe* aboveProbe = Wire(above);

  EXPECT_EQ(Events().HitTest({520, 300}), &above->Object());
  EXPECT_EQ(Events().HitTest({420, 300}), &below->Object());  // only the lower one is there
  EXPECT_EQ(Events().HitTest({900, 300}), nullptr);
  Tap({520, 300});
  EXPECT_EQ(aboveProbe->clicks, 1);
  EXPECT_EQ(belowProbe->presses + belowProbe->clicks, 0);
}

struct HiddenCase {
  const char* what;
  // Applied to the top button after both are wired and before the tap, so the wiring is the same
  // in each case.
  void (*hide)(eng::SceneObject& top);
};

class HiddenTopTest : public RoutingTest, public ::testing::WithParamInterface<HiddenCase> {};

// Both buttons cover the same rectangle, so the lower one can be clicked only if the hidden one
// drops out of the hit test altogether.
TEST_P(HiddenTopTest, LetsTheTouchThroughToTheWidgetBelow) {
  eng::Button* below = MakeButton("Below", canvas, {500, 300}, {200, 100});
  eng::Button* top = MakeButton("Top", canvas, {500, 300}, {200, 100});
  ButtonProbe* belowProbe = Wire(below);
  ButtonProbe* topProbe = Wire(top);
  GetParam().hide(top->Object());

  Tap({500, 300});
  EXPECT_EQ(belowProbe->clicks, 1) << GetParam().what;
  EXPECT_EQ(topProbe->presses, 0) << GetParam().what;
}

// The two image cases leave the button itself active and enabled, which shows that touches find it
// through its image. The animation case adds the component with its defaults and never opens it,
// and that state has to count as closed.
INSTANTIATE_TEST_SUITE_P(
    Table, HiddenTopTest,
    ::testing::Values(
        HiddenCase{"inactive", [](eng::SceneObject& o) { o.SetActive(false); }},
        HiddenCase{"image not a touch target", [](eng::SceneObject& o) { o.GetComponent<eng::Image>()->raycastTarget = false; }},
        HiddenCase{"image disabled", [](eng::SceneObject& o) { o.GetComponent<eng::Image>()->SetEnabled(false); }},
        HiddenCase{"closed by its animation", [](eng::SceneObject& o) { o.AddComponent<eng::OpenCloseAnimation>(); }}));

// The popup's canvas is created first, so scene order alone would put the HUD button on top.
// Sorting order 5 against 1 must win instead.
TEST_F(RoutingTest, AHigherCanvasSortingOrderIsOnTopWhateverTheSceneOrder) {
  eng::SceneObject* popups = MakeCanvas("Popups", 5);
  eng::SceneObject* hud = MakeCanvas("Hud", 1);
  eng::Button* popup = MakeButton("Popup", popups, {500, 300}, {200, 100});
  MakeButton("Hud Button", hud, {500, 300}, {200, 100});
  EXPECT_EQ(Events().HitTest({500, 300}), &popup->Object());
}

TEST_F(RoutingTest, AChildIsOnTopOfItsParentAndATouchOnItReachesTheParentsButton) {
  eng::Button* button = MakeButton("Button", canvas, {500, 300}, {200, 100});
  ButtonProbe* probe = Wire(button);
  // The label's position is measured from the button's lower-left corner at (400, 250), so (100,
  // 50) puts its centre at (500, 300), right under the tap.
  eng::SceneObject* label = MakeWidget("Label", &button->Object(), {100, 50}, {150, 40});
  label->AddComponent<eng::Text>()->text = "OK";

  // The two queries differ here: HitTest gives the topmost object, the label, while HandlerAt goes
  // on to the parent's button, which takes the touch.
  EXPECT_EQ(Events().HitTest({500, 300}), label);
  EXPECT_EQ(Events().HandlerAt({500, 300}), button);
  Tap({500, 300});
  EXPECT_EQ(probe->clicks, 1);
}

struct ReleaseCase {
  const char* what;
  Vec2 releaseAt;
  TouchPhase endPhase;
  int clicks;
};

class ReleaseTest : public RoutingTest, public ::testing::WithParamInterface<ReleaseCase> {};

// A release is reported however the press ends, but a click needs the finger to lift normally over
// the button that was pressed. Fire spans 400 to 600 by 250 to 350, and Other spans 750 to 850
// across.
TEST_P(ReleaseTest, PressReleaseAndClickFollowTheFinger) {
  const ReleaseCase& c = GetParam();
  ButtonProbe* probe = Wire(MakeButton("Fire", canvas, {500, 300}, {200, 100}));
  ButtonProbe* other = Wire(MakeButton("Other", canvas, {800, 300}, {100, 100}));
  // Wire returns the probe, so the button is fetched again by its scene path.
  auto* fire = engine->Find("Canvas/Fire")->GetComponent<eng::Button>();

  Touch(3, {500, 300}, TouchPhase::Began);
  EXPECT_EQ(probe->presses, 1);
  EXPECT_TRUE(fire->IsPressed());
  Touch(3, c.releaseAt, TouchPhase::Moved);
  Touch(3, c.releaseAt, c.endPhase);

  SCOPED_TRACE(c.what);
  EXPECT_FALSE(fire->IsPressed());
  EXPECT_EQ(probe->releases, 1);
  EXPECT_EQ(probe->clicks, c.clicks);
  // Other stays silent even when the finger lifts over it, because it never had the press.
  EXPECT_EQ(other->presses + other->releases + other->clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ReleaseTest,
                         ::testing::Values(ReleaseCase{"up over the button", {520, 310}, TouchPhase::Ended, 1},
                                           ReleaseCase{"up over nothing", {100, 100}, TouchPhase::Ended, 0},
                                           ReleaseCase{"up over another button", {800, 300}, TouchPhase::Ended, 0},
                                           ReleaseCase{"cancelled over the button", {500, 300}, TouchPhase::Canceled, 0}));

TEST_F(RoutingTest, ANonInteractableButtonIgnoresTouchesAndShieldsWhatIsBelow) {
  ButtonProbe* belowProbe = Wire(MakeButton("Below", canvas, {500, 300}, {200, 100}));
  eng::Button* locked = MakeButton("Locked", canvas, {500, 300}, {200, 100});
  ButtonProbe* lockedProbe = Wire(locked);
  locked->interactable = false;

  // The locked button is still the topmost hit, so the touch stops there without a press and Below
  // hears nothing either.
  Touch(0, {500, 300}, TouchPhase::Began);
  EXPECT_FALSE(locked->IsPressed());
  EXPECT_EQ(locked->CurrentColor(), locked->disabledColor);
  locked->interactable = true;  // unlocked mid-press: the press was never taken, so no click
  Touch(0, {500, 300}, TouchPhase::Ended);
  EXPECT_EQ(lockedProbe->presses + lockedProbe->releases + lockedProbe->clicks, 0);
  EXPECT_EQ(belowProbe->presses + belowProbe->releases + belowProbe->clicks, 0);

  // Calling Click directly obeys the same lock as a touch. Once unlocked, the operation found by
  // name must raise onClick exactly once.
  locked->interactable = false;
  locked->Click();
  EXPECT_EQ(lockedProbe->clicks, 0);
  locked->interactable = true;
  const eng::OperationInfo* click = locked->Type().Operation("Click");
  ASSERT_NE(click, nullptr);
  click->invoke(*locked, {});
  EXPECT_EQ(lockedProbe->clicks, 1);
}

TEST_F(RoutingTest, ThePressedButtonTintsItsImage) {
  eng::Button* button = MakeButton("B", canvas, {500, 300}, {200, 100});
  auto* image = button->Object().GetComponent<eng::Image>();
  image->color = {1, 0.5f, 1, 1};
  Touch(0, {500, 300}, TouchPhase::Began);
  // The pressed tint multiplies the image's own colour: 1 * 0.78 = 0.78 and 0.5 * 0.78 = 0.39. The
  // colour field itself is left alone, so the release brings back the original look.
  EXPECT_EQ(image->DrawColor(), (eng::Color{0.78f, 0.39f, 0.78f, 1}));
  Touch(0, {500, 300}, TouchPhase::Ended);
  EXPECT_EQ(image->DrawColor(), image->color);
}

TEST_F(RoutingTest, AHandlerKeepsItsFingerUntilItComesUpAndEachFingerIsSeparate) {
  // The pad covers 512 to 1024 across, so finger 1 starts on it at x = 700 and leaves it at x =
  // 300.
  eng::SceneObject* padObject = MakeWidget("Look Pad", canvas, {768, 288}, {512, 576});
  padObject->AddComponent<eng::Image>()->color = {1, 1, 1, 0};  // invisible, still a touch target
  auto* pad = padObject->AddComponent<PadProbe>();
  ButtonProbe* fire = Wire(MakeButton("Fire", canvas, {100, 100}, {100, 100}));

  Touch(1, {700, 300}, TouchPhase::Began);
  Touch(2, {100, 100}, TouchPhase::Began);  // a second finger on another control
  Touch(1, {300, 200}, TouchPhase::Moved);  // off the pad: still its finger
  Touch(1, {300, 200}, TouchPhase::Stationary);
  Touch(1, {300, 200}, TouchPhase::Ended);
  Touch(2, {100, 100}, TouchPhase::Ended);

  // The stationary phase adds no entry, and lifting off the pad gives "up" without "click".
  EXPECT_EQ(pad->events, (std::vector<std::string>{"down 700,300", "drag 300,200", "up 300,200"}));
  EXPECT_EQ(fire->presses, 1);
  EXPECT_EQ(fire->clicks, 1);
}

// A button whose click hides its own panel, and the panel's button that appears under the finger,
// must not see half a touch.
TEST_F(RoutingTest, AHandlerHiddenWhileHeldGetsNoMoreEvents) {
  eng::SceneObject* padObject = MakeWidget("Pad", canvas, {500, 300}, {200, 200});
  padObject->AddComponent<eng::Image>();
  auto* pad = padObject->AddComponent<PadProbe>();
  Touch(0, {500, 300}, TouchPhase::Began);
  // Hiding the pad in mid-press ends its part in the touch, so neither the move nor the lift is
  // delivered, not even as a closing "up".
  padObject->SetActive(false);
  Touch(0, {510, 300}, TouchPhase::Moved);
  Touch(0, {510, 300}, TouchPhase::Ended);
  EXPECT_EQ(pad->events, (std::vector<std::string>{"down 500,300"}));
}

TEST_F(RoutingTest, RoutingUsesScreenPixelsAtAnyResolution) {
  eng::Application::SetScreenSize(1920, 1080);
  ButtonProbe* probe = Wire(MakeButton("Corner", canvas, {50, 50}, {100, 100}));  // 0..187.5 px
  // At this size one canvas unit is 1.875 pixels. The tap at 180 lands inside the 187.5 pixel edge
  // and the one at x = 190 misses. If pixels were read as canvas units, both would miss the 100
  // unit button.
  Tap({180, 180});
  Tap({190, 100});
  EXPECT_EQ(probe->clicks, 1);
}

}  // namespace
