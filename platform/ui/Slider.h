#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/PersistentCall.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/PointerHandler.h"

namespace eng {

/// Which way a slider's value grows across its rectangle; scene files write "leftToRight",
/// "rightToLeft", "bottomToTop" or "topToBottom".
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between `minValue` and `maxValue`, set by code or by dragging a finger across the slider's
/// rectangle (it needs a touch-target graphic on itself or a child to be touched).
/// The value always reads clamped to the range (and rounded with `wholeNumbers`), whatever order a
/// scene file sets the fields in.
class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  /// Runs after the value changed through SetValue or a drag; listeners read Value().
  PersistentCallList onValueChanged;

  /// The value, clamped to the range and rounded when `wholeNumbers`.
  float Value() const { return Normalized(value_); }
  /// Sets the value (clamped, rounded) and runs onValueChanged when it changed.
  void SetValue(float value);
  /// Sets the value without running onValueChanged (scene files, restoring settings).
  void SetValueWithoutNotify(float value) { value_ = Normalized(value); }
  /// Where the value sits in the range, 0..1.
  float NormalizedValue() const;

  void OnPointerDown(const Touch& touch) override;
  void OnPointerDrag(const Touch& touch) override;

 private:
  float Normalized(float value) const;
  void SetFromScreen(Vec2 position);

  float value_ = 0;
};

namespace codec {
template <>
bool Read<SliderDirection>(SliderDirection& out, const nlohmann::json& j, LoadContext& ctx);
template <>
eng::Value Show<SliderDirection>(SliderDirection value);
}  // namespace codec

}  // namespace eng
