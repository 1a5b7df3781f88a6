/*
 * Turns a touch position into a value within a range and reports changes. Pointer down and drag
 * both go through SetFromScreen, which measures the touch against the RectTransform on the same
 * object and passes a value to SetValue. The stored value is normalized when written and again
 * when read, so a range narrowed later shows in the next Value() without another write.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/NamedEnum.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

constexpr std::array<EnumName<SliderDirection>, 4> kDirections{{
    {SliderDirection::LeftToRight, "leftToRight"},
    {SliderDirection::RightToLeft, "rightToLeft"},
    {SliderDirection::BottomToTop, "bottomToTop"},
    {SliderDirection::TopToBottom, "topToBottom"},
}};

}  // namespace

REGISTER_COMPONENT(Slider, 0) {
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("wholeNumbers", &Slider::wholeNumbers);
  t.Field("interactable", &Slider::interactable);
  t.Field("direction", &Slider::direction);
  t.Field("onValueChanged", &Slider::onValueChanged);
  t.Property<float>(
      "value", [](const Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
}

float Slider::Normalized(float value) const {
  // A range written backwards is still a range; std::clamp with low > high would be undefined.
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  float v = std::clamp(value, low, high);
  if (wholeNumbers) {
    // Rounding stays on whole numbers inside the range: 0.4 to 2.6 gives 1 or 2, never 0 or 3. A
    // range holding no whole number, such as 0.2 to 0.8, keeps the clamped fraction.
    const float lowWhole = std::ceil(low), highWhole = std::floor(high);
    if (lowWhole <= highWhole) v = std::clamp(std::round(v), lowWhole, highWhole);
  }
  return v;
}

void Slider::SetValue(float value) {
  const float before = Value();
  value_ = Normalized(value);
  // Compares values as listeners would read them, so a drag that rounds to the same whole number
  // stays silent.
  if (Value() != before) onValueChanged.Invoke();
}

float Slider::NormalizedValue() const {
  // An empty range would divide zero by zero.
  if (maxValue == minValue) return 0;
  return (Value() - minValue) / (maxValue - minValue);
}

void Slider::SetFromScreen(Vec2 position) {
  const RectTransform* rt = Object().GetComponent<RectTransform>();
  if (!rt) return;
  const UiRect r = rt->ScreenRect();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const float length = horizontal ? r.Size().x : r.Size().y;
  // A widget without a canvas has an empty rectangle, which would make the division below fail.
  if (length <= 0) return;
  float t = horizontal ? (position.x - r.min.x) / length : (position.y - r.min.y) / length;
  t = std::clamp(t, 0.0f, 1.0f);
  // For RightToLeft across pixels 100 to 300, a touch at 150 gives 0.25, flipped to 0.75; a range
  // of 0 to 10 then yields 7.5.
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const Touch& touch) {
  if (interactable) SetFromScreen(touch.position);
}

void Slider::OnPointerDrag(const Touch& touch) {
  if (interactable) SetFromScreen(touch.position);
}

namespace codec {
template <>
bool Read<SliderDirection>(SliderDirection& out, const nlohmann::json& j, LoadContext& ctx) {
  return ReadEnumByName<SliderDirection>(out, j, ctx, kDirections);
}
template <>
eng::Value Show<SliderDirection>(SliderDirection value) {
  return EnumToName<SliderDirection>(value, kDirections);
}
}  // namespace codec

}  // namespace eng
