/*
 * Moves the test clock with RunFor and compares alpha, scale, offset or position with values
 * worked out by hand. Popup tests put an OpenCloseAnimation on a hidden widget and drive it with
 * Toggle, banner tests play a PositionTween both ways, and the last tests step a ValueTween
 * directly or run it as a sequence on a FillHost. The two Make helpers set linear easing, so
 * progress there is elapsed time divided by duration. The pause tests set the time scale before
 * the animation starts, which tells the real clock from the game clock.
 */
#include <vector>

#include "platform/engine/Reflect.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/PositionTween.h"
#include "platform/ui/ValueTween.h"
#include "tests/ui/UiFixture.h"

namespace {

using eng::OpenCloseKind;
using eng::Vec2;

class AnimationTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Google Test builds a new fixture for each test, so no canvas is shared; it is made after the
    // base set-up has run.
    canvas = MakeCanvas();
  }
  // A popup that starts hidden, as popups sit in the scenes.
  eng::OpenCloseAnimation* MakePopup(OpenCloseKind kind, float duration) {
    eng::SceneObject* o = MakeWidget("Popup", canvas, {512, 288}, {400, 200});
    // Inactive before the component is added, so the fields below are in place before the first
    // Toggle activates the object.
    o->SetActive(false);
    auto* anim = o->AddComponent<eng::OpenCloseAnimation>();
    anim->kind = kind;
    anim->duration = duration;
    // Linear easing keeps the expected numbers plain: after 0.25 s of 0.5 s, progress is 0.5.
    anim->easing = eng::Easing::Linear;
    return anim;
  }
  eng::SceneObject* canvas = nullptr;
};

// What a popup must show halfway through opening. Each kind changes one of the three values and
// leaves the others at rest; of the offset, the test compares y alone.
struct KindCase {
  OpenCloseKind kind;
  float halfAlpha, halfScale;
  Vec2 halfOffset;
};

// AnimationTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class OpenCloseKindTest : public AnimationTest, public ::testing::WithParamInterface<KindCase> {};

// The game pauses with time scale 0 while its panels open, so the animation must run on real time.
TEST_P(OpenCloseKindTest, OpensAndClosesOnTheRealClockWhileTheGameIsPaused) {
  const KindCase& c = GetParam();
  eng::Time::SetTimeScale(0);
  eng::OpenCloseAnimation* anim = MakePopup(c.kind, 0.5f);
  // Set for each kind, so the fade and scale cases also prove that they ignore it. The slide has
  // half the way left at progress 0.5: -600 * (1 - 0.5) = -300.
  anim->slideOffset = {0, -600};
  eng::SceneObject& popup = anim->Object();

  anim->Toggle();
  EXPECT_TRUE(popup.ActiveSelf());  // shown at once
  EXPECT_TRUE(anim->IsOpen());
  RunFor(0.25);
  EXPECT_NEAR(anim->Progress(), 0.5, 1e-4);
  EXPECT_NEAR(anim->Alpha(), c.halfAlpha, 1e-4);
  EXPECT_NEAR(anim->Scale(), c.halfScale, 1e-4);
  EXPECT_NEAR(anim->Offset().y, c.halfOffset.y, 1e-2);
  RunFor(0.25);
  EXPECT_EQ(anim->Progress(), 1.0f);
  EXPECT_FALSE(anim->IsAnimating());

  anim->Toggle();
  EXPECT_FALSE(anim->IsOpen());
  // Closing takes the same 0.5 s as opening, so 0.05 s remain here and the next RunFor uses them
  // up.
  RunFor(0.45);
  EXPECT_TRUE(popup.ActiveSelf());  // still on screen while it closes
  RunFor(0.05);
  EXPECT_FALSE(popup.ActiveSelf());  // hidden when the animation ends
  // Game time has not moved through the whole run, so the progress above can only have come from
  // the real clock.
  EXPECT_EQ(eng::Time::GameTime(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Table, OpenCloseKindTest,
                         ::testing::Values(KindCase{OpenCloseKind::Fade, 0.5f, 1.0f, {0, 0}},
                                           KindCase{OpenCloseKind::Scale, 1.0f, 0.5f, {0, 0}},
                                           KindCase{OpenCloseKind::Slide, 1.0f, 1.0f, {0, -300}}));

// The duration is 1 s, so seconds and progress are the same number: up to 0.6, down by 0.5 to 0.1,
// then up by 0.9 to 1. A toggle that restarted from either end would miss these values.
TEST_F(AnimationTest, AToggleDuringTheAnimationTurnsItRoundFromWhereItIs) {
  eng::OpenCloseAnimation* anim = MakePopup(OpenCloseKind::Scale, 1.0f);
  anim->Toggle();
  RunFor(0.6);
  anim->Toggle();  // closing from 0.6
  RunFor(0.5);
  EXPECT_NEAR(anim->Progress(), 0.1, 1e-4);
  EXPECT_TRUE(anim->Object().ActiveSelf());
  anim->Toggle();  // opening again from 0.1
  RunFor(0.9);
  EXPECT_EQ(anim->Progress(), 1.0f);
  EXPECT_TRUE(anim->Object().ActiveSelf());
}

// No frame runs between the toggles or before the checks. The second one turns round at progress
// 0, where nothing is left to play, so the popup must be hidden inside that call and not by a
// later update.
TEST_F(AnimationTest, TwoTogglesInOneFrameLeaveAClosedPopupHidden) {
  eng::OpenCloseAnimation* anim = MakePopup(OpenCloseKind::Fade, 0.3f);
  anim->Toggle();
  anim->Toggle();
  EXPECT_FALSE(anim->Object().ActiveSelf());
  EXPECT_FALSE(anim->IsOpen());
}

TEST_F(AnimationTest, AnOpenFadeClosesAndStopsTakingTouchesOnlyWhenGone) {
  // The level-start fade covers the screen and is toggled away.
  eng::SceneObject* fadeObject = MakeWidget("Fade", canvas, {512, 288}, {1024, 576});
  fadeObject->SetActive(false);  // fields are set before creation, as a scene file sets them
  fadeObject->AddComponent<eng::Image>()->color = {0, 0, 0, 1};
  auto* fade = fadeObject->AddComponent<eng::OpenCloseAnimation>();
  fade->startsOpen = true;
  fade->duration = 0.5f;
  fadeObject->SetActive(true);
  Frames(1);
  ASSERT_TRUE(fade->IsOpen());
  // The point lies inside the 1024 x 576 fade, so the hit test returns the fade while it covers
  // the screen.
  EXPECT_EQ(Events().HitTest({10, 10}), fadeObject);

  // Toggle is looked up by name and invoked with an empty argument list, so this also checks that
  // the operation is registered on the type.
  auto* toggle = fade->Type().Operation("Toggle");
  ASSERT_NE(toggle, nullptr);
  toggle->invoke(*fade, {});
  RunFor(0.25);
  EXPECT_EQ(Events().HitTest({10, 10}), fadeObject);
  // Easing is left at its default here, so the test asks for a lower alpha and not for an exact
  // one. The fade still takes touches although it is partly transparent.
  EXPECT_LT(fadeObject->GetComponent<eng::Image>()->DrawColor().a, 1.0f);
  RunFor(0.25);
  EXPECT_FALSE(fadeObject->ActiveSelf());
  EXPECT_EQ(Events().HitTest({10, 10}), nullptr);
}

// No time passes in this test: each Toggle must reach its end state within the call, without
// dividing by the zero duration.
TEST_F(AnimationTest, AZeroDurationOpensAndClosesAtOnce) {
  eng::OpenCloseAnimation* anim = MakePopup(OpenCloseKind::Fade, 0);
  anim->Toggle();
  EXPECT_EQ(anim->Progress(), 1.0f);
  anim->Toggle();
  EXPECT_FALSE(anim->Object().ActiveSelf());
}

class PositionTweenTest : public AnimationTest {
 protected:
  // A linear one-second move from (0, -100) to (200, 100): at progress p the banner is at x =
  // 200p, y = 200p - 100, so halfway is (100, 0).
  eng::PositionTween* MakeTween(eng::TweenClock clock) {
    eng::SceneObject* o = MakeWidget("Banner", canvas, {0, 0}, {300, 60});
    auto* tween = o->AddComponent<eng::PositionTween>();
    tween->from = {0, -100};
    tween->to = {200, 100};
    tween->duration = 1;
    tween->easing = eng::Easing::Linear;
    tween->clock = clock;
    return tween;
  }
  Vec2 Position(eng::PositionTween* t) { return t->Object().GetComponent<eng::RectTransform>()->anchoredPosition; }
};

TEST_F(PositionTweenTest, PlaysForwardAndBackBetweenItsTwoPositions) {
  eng::PositionTween* tween = MakeTween(eng::TweenClock::Real);
  tween->PlayForward();
  EXPECT_EQ(Position(tween), Vec2(0, -100));  // placed at the start at once
  RunFor(0.5);
  EXPECT_NEAR(Position(tween).x, 100, 1e-2);
  EXPECT_NEAR(Position(tween).y, 0, 1e-2);
  RunFor(0.5);
  EXPECT_EQ(Position(tween), Vec2(200, 100));
  EXPECT_FALSE(tween->IsPlaying());

  tween->PlayReverse();
  RunFor(0.25);
  // A quarter of the way back from the end leaves progress 0.75, and 200 * 0.75 = 150.
  EXPECT_NEAR(Position(tween).x, 150, 1e-2);
  tween->PlayForward();  // turns round where it is
  RunFor(0.25);
  // 0.25 s is enough because play resumed from 0.75; a restart from the beginning would have
  // reached x = 50.
  EXPECT_EQ(Position(tween), Vec2(200, 100));
  tween->PlayReverse();
  RunFor(1);
  EXPECT_EQ(Position(tween), Vec2(0, -100));
}

TEST_F(PositionTweenTest, OnTheGameClockItWaitsWhileTheGameIsPaused) {
  eng::PositionTween* tween = MakeTween(eng::TweenClock::Game);
  eng::Time::SetTimeScale(0);
  tween->PlayForward();
  // Two seconds is twice the duration, so a tween running on real time would have finished by now.
  RunFor(2);
  EXPECT_EQ(tween->Progress(), 0.0f);
  eng::Time::SetTimeScale(1);
  RunFor(1);
  EXPECT_EQ(Position(tween), Vec2(200, 100));
}

TEST_F(PositionTweenTest, PlayOnEnableBringsTheWidgetInEachTimeItIsShown) {
  eng::SceneObject* o = MakeWidget("Coin", canvas, {0, 0}, {50, 50});
  o->SetActive(false);
  auto* tween = o->AddComponent<eng::PositionTween>();
  tween->from = {0, 0};
  tween->to = {0, 300};
  tween->playOnEnable = true;
  tween->duration = 0.5f;
  // The second pass is the one that matters: the tween ended the first pass at its target, so it
  // must start over when the object is enabled again.
  for (int i = 0; i < 2; ++i) {
    o->SetActive(true);
    EXPECT_TRUE(tween->IsPlaying());
    RunFor(0.5);
    EXPECT_EQ(Position(tween), Vec2(0, 300));
    o->SetActive(false);
  }
}

TEST_F(PositionTweenTest, WithoutARectTransformItSaysSoOnce) {
  auto* tween = engine->CreateObject("Loose", canvas)->AddComponent<eng::PositionTween>();
  tween->PlayForward();
  // Many updates pass in this second, yet the message must be logged once and not on each of them.
  RunFor(1);
  EXPECT_EQ(eng::Log::Count("PositionTween on \"Canvas/Loose\" has no RectTransform to move"), 1);
}

// The value expected after stepping `at` seconds into a two-second tween from 10 to 20.
struct EaseCase {
  eng::Easing easing;
  double at;
  float value;
};

class ValueTweenEaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(ValueTweenEaseTest, FollowsTheCurveFromStartToEnd) {
  const EaseCase& c = GetParam();
  eng::ValueTween tween(10, 20, 2.0, c.easing);
  EXPECT_EQ(tween.Current(), 10.0f);
  EXPECT_NEAR(tween.Step(c.at), c.value, 1e-3);
  // Steps add up and may overshoot: this goes far past the two seconds, and the value must stop at
  // exactly 20.
  tween.Step(5);
  EXPECT_TRUE(tween.Done());
  EXPECT_EQ(tween.Current(), 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, ValueTweenEaseTest,
                         ::testing::Values(EaseCase{eng::Easing::Linear, 0.5, 12.5f},
                                           EaseCase{eng::Easing::QuadraticIn, 1.0, 12.5f},
                                           EaseCase{eng::Easing::QuadraticOut, 1.0, 17.5f},
                                           EaseCase{eng::Easing::CubicInOut, 1.0, 15.0f}));

// Tweens longer than tweeny's 65.5 s of 16-bit milliseconds still run their whole length.
TEST(ValueTweenTest, RunsForLongerThanTweenysOwnDurations) {
  eng::ValueTween tween(0, 1, 120.0);
  // 90 of 120 seconds is 0.75; the 30 seconds stepped below complete the length exactly.
  EXPECT_NEAR(tween.Step(90), 0.75f, 1e-4);
  EXPECT_FALSE(tween.Done());
  tween.Step(30);
  EXPECT_TRUE(tween.Done());
}

TEST(ValueTweenTest, AZeroLengthTweenIsAtItsEndValueAtOnce) {
  eng::ValueTween tween(3, 7, 0);
  EXPECT_TRUE(tween.Done());
  EXPECT_EQ(tween.Current(), 7.0f);
}

// A host for tween sequences, as the loading bar and the daily reward run them.
class FillHost : public eng::Component {
 public:
  // Values passed to the tween's callback, in order, so tests can check the first and the last.
  std::vector<float> seen;
};
REGISTER_COMPONENT(FillHost, 0) {}

// The value of a 0-to-1, one-second tween after half a real second. On the game clock the time
// scale counts: 0.5 s * 0.5 = 0.25.
struct ClockCase {
  eng::TweenClock clock;
  double timeScale;
  float valueAfterHalf;
};

class ValueTweenRunTest : public UiTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ValueTweenRunTest, RunsInATimedSequenceOnItsClock) {
  const ClockCase& c = GetParam();
  auto* host = engine->CreateObject("Loading")->AddComponent<FillHost>();
  eng::Time::SetTimeScale(c.timeScale);
  host->StartSequence(eng::ValueTween::Run(eng::ValueTween(0, 1, 1.0, eng::Easing::Linear, c.clock),
                                           [host](float v) { host->seen.push_back(v); }));
  // No frame has run yet, so StartSequence itself must carry the sequence as far as its first
  // callback.
  ASSERT_EQ(host->seen.size(), 1u);
  EXPECT_EQ(host->seen.front(), 0.0f);  // the start value at once
  RunFor(0.5);
  EXPECT_NEAR(host->seen.back(), c.valueAfterHalf, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, ValueTweenRunTest,
                         ::testing::Values(ClockCase{eng::TweenClock::Real, 0, 0.5f},
                                           ClockCase{eng::TweenClock::Game, 0, 0.0f},
                                           ClockCase{eng::TweenClock::Game, 0.5, 0.25f}));

TEST_F(UiTest, ANestedTweenSequenceEndsAtTheEndValueAndTheCallerGoesOn) {
  auto* host = engine->CreateObject("Loading")->AddComponent<FillHost>();
  // The host comes in as a parameter and not as a capture, because a coroutine keeps copies of its
  // parameters in its own frame, while captures stay in the lambda object.
  auto story = [](FillHost* h) -> eng::Sequence {
    co_await eng::ValueTween::Run(eng::ValueTween(0, 1, 0.5), [h](float v) { h->seen.push_back(v); });
    // A marker outside the tween's 0 to 1 range, which shows that the caller resumed after the
    // awaited tween.
    h->seen.push_back(-1);
  };
  host->StartSequence(story(host));
  RunFor(0.6);
  // At least the start value, the end value and the marker; this also guards the size() - 2 index
  // below.
  ASSERT_GE(host->seen.size(), 3u);
  EXPECT_EQ(host->seen[host->seen.size() - 2], 1.0f);
  EXPECT_EQ(host->seen.back(), -1.0f);
}

}  // namespace
