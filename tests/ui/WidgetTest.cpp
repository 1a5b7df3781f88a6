/*
 * Checks the value rules of sliders and images apart from touch routing: clamping, rounding,
 * change notification, dragging and per-image material values. The slider tests either set values
 * directly or drive them with a finger through the fixture, and then compare the resulting value
 * with a worked-out one. Reflected fields are read next to the plain getters in places, so both
 * views of a widget have to agree.
 */
#include "platform/engine/Reflect.h"
#include "platform/ui/Slider.h"
#include "tests/ui/UiFixture.h"

namespace {

using eng::TouchPhase;

struct ClampCase {
  float minValue, maxValue;
  bool wholeNumbers;
  float set, expected;
};

class SliderClampTest : public UiTest, public ::testing::WithParamInterface<ClampCase> {};

// The range and the whole-number flag are set before SetValue, because the value is fitted to the
// limits in force at that call.
TEST_P(SliderClampTest, KeepsTheValueInsideItsRange) {
  const ClampCase& c = GetParam();
  auto* slider = engine->CreateObject("Slider")->AddComponent<eng::Slider>();
  slider->minValue = c.minValue;
  slider->maxValue = c.maxValue;
  slider->wholeNumbers = c.wholeNumbers;
  slider->SetValue(c.set);
  EXPECT_FLOAT_EQ(slider->Value(), c.expected);
  EXPECT_DOUBLE_EQ(slider->Type().Field("value")->get(*slider).AsNumber(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderClampTest,
                         ::testing::Values(ClampCase{0, 1, false, 0.5f, 0.5f},
                                           ClampCase{0, 1, false, 1.5f, 1.0f},
                                           ClampCase{0, 1, false, -2.0f, 0.0f},
                                           ClampCase{2, 10, true, 4.4f, 4.0f},
                                           ClampCase{2, 10, true, 4.5f, 5.0f},
                                           ClampCase{2, 10, true, 99.0f, 10.0f},
                                           ClampCase{1, 0, false, 3.0f, 1.0f},       // range written backwards
                                           ClampCase{0.2f, 0.8f, true, 0.5f, 0.5f}));  // no whole number fits

TEST_F(UiTest, ASliderTellsItsListenersOnlyWhenTheValueChanges) {
  eng::SceneObject* o = engine->CreateObject("Sensitivity");
  auto* slider = o->AddComponent<eng::Slider>();
  // The listener switches off the slider's own object, which makes ActiveSelf a marker for whether
  // it has run.
  eng::PersistentCall hide;
  hide.targetObject = eng::ObjectRef(o);
  hide.builtin = "SetActive";
  hide.arg = false;
  slider->onValueChanged.Add(hide);

  slider->SetValue(0);  // already 0
  EXPECT_TRUE(o->ActiveSelf());
  slider->SetValueWithoutNotify(0.3f);
  EXPECT_TRUE(o->ActiveSelf());
  // The notifying change has to come last, since nothing turns the object back on after the
  // listener has fired.
  slider->SetValue(0.7f);
  EXPECT_FALSE(o->ActiveSelf());
}

struct DragCase {
  eng::SliderDirection direction;
  eng::Vec2 finger;
  float value;
};

class SliderDragTest : public UiTest, public ::testing::WithParamInterface<DragCase> {};

// Only the coordinate along the slider's direction counts. At x = 300 the finger is 300 / 400 =
// 0.75 of the way, giving 10 + 0.75 * 10 = 17.5, or 12.5 from right to left. At y = 150 it is (150
// - 100) / 200 = 0.25 of the way up, giving 12.5, or 17.5 from top to bottom.
TEST_P(SliderDragTest, AFingerSetsTheValueWhereItIsAlongTheSlider) {
  eng::SceneObject* canvas = MakeCanvas();
  // 0..400 across, 100..300 up; the touch target is the slider's background child.
  eng::SceneObject* o = MakeWidget("Zoom", canvas, {200, 200}, {400, 200});
  auto* slider = o->AddComponent<eng::Slider>();
  slider->minValue = 10;
  slider->maxValue = 20;
  slider->direction = GetParam().direction;
  eng::SceneObject* background = engine->CreateObject("Background", o);
  auto* bg = background->AddComponent<eng::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the background over the whole slider.
  // The image is on this child, so the touch has to pass up to the slider on the parent.
  bg->anchorMin = {0, 0};
  bg->anchorMax = {1, 1};
  bg->sizeDelta = {0, 0};
  background->AddComponent<eng::Image>();

  Touch(0, {100, 200}, TouchPhase::Began);
  // The drag goes on beyond the slider's rectangle: x = 900 is far past the right edge at 400 and
  // holds the value at the maximum of 20.
  Touch(0, GetParam().finger, TouchPhase::Moved);
  EXPECT_NEAR(slider->Value(), GetParam().value, 1e-4);
  EXPECT_NEAR(slider->NormalizedValue(), (GetParam().value - 10) / 10, 1e-4);
  Touch(0, GetParam().finger, TouchPhase::Ended);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderDragTest,
                         ::testing::Values(DragCase{eng::SliderDirection::LeftToRight, {300, 150}, 17.5f},
                                           DragCase{eng::SliderDirection::LeftToRight, {900, 150}, 20.0f},  // past the end
                                           DragCase{eng::SliderDirection::RightToLeft, {300, 150}, 12.5f},
                                           DragCase{eng::SliderDirection::BottomToTop, {0, 150}, 12.5f},
                                           DragCase{eng::SliderDirection::TopToBottom, {0, 150}, 17.5f}));

TEST_F(UiTest, ANonInteractableSliderIgnoresFingers) {
  eng::SceneObject* canvas = MakeCanvas();
  eng::SceneObject* o = MakeWidget("Zoom", canvas, {200, 200}, {400, 200});
  o->AddComponent<eng::Image>();
  auto* slider = o->AddComponent<eng::Slider>();
  slider->interactable = false;
  // This point is three quarters along the slider, so an accepted touch would move the value away
  // from its starting 0.
  Touch(0, {300, 200}, TouchPhase::Began);
  Touch(0, {300, 200}, TouchPhase::Ended);
  EXPECT_EQ(slider->Value(), 0.0f);
}

TEST_F(UiTest, FillAmountIsClampedAndMaterialValuesBelongToOneImage) {
  auto* a = engine->CreateObject("Level 1")->AddComponent<eng::Image>();
  auto* b = engine->CreateObject("Level 2")->AddComponent<eng::Image>();
  a->SetFillAmount(1.4f);
  EXPECT_EQ(a->FillAmount(), 1.0f);
  a->SetFillAmount(-0.2f);
  EXPECT_EQ(a->FillAmount(), 0.0f);

  // Both images use the same property name, so a later write to one must not show up in the other.
  a->SetInt("_EffectAmount", 1);
  b->SetInt("_EffectAmount", 1);
  a->SetInt("_EffectAmount", 0);
  a->SetFloat("_Glow", 0.25f);
  EXPECT_EQ(a->GetInt("_EffectAmount"), 0);
  EXPECT_EQ(b->GetInt("_EffectAmount"), 1);
  // A name that was never set returns the caller's fallback, here 7, or 0 when GetFloat is given
  // none.
  EXPECT_EQ(b->GetInt("_Missing", 7), 7);
  EXPECT_EQ(a->GetFloat("_Glow"), 0.25f);
  EXPECT_EQ(b->GetFloat("_Glow"), 0.0f);
  // The reflected field lists name and value pairs. A single entry shows that the second SetInt
  // replaced the first, and that the float is not kept among the integers.
  EXPECT_EQ(a->Type().Field("materialInts")->get(*a).ToString(),
            eng::Value(eng::ValueList{eng::ValueList{"_EffectAmount", 0}}).ToString());
}

}  // namespace
