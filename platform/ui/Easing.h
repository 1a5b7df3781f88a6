#pragma once

#include "platform/engine/Reflect.h"

namespace eng {

/// The easing curves of tweens and open/close animations; scene files name them as tweeny does
/// ("linear", "quadraticOut", "backOut", ...).
enum class Easing {
  Linear,
  QuadraticIn, QuadraticOut, QuadraticInOut,
  CubicIn, CubicOut, CubicInOut,
  QuarticIn, QuarticOut, QuarticInOut,
  QuinticIn, QuinticOut, QuinticInOut,
  SinusoidalIn, SinusoidalOut, SinusoidalInOut,
  ExponentialIn, ExponentialOut, ExponentialInOut,
  CircularIn, CircularOut, CircularInOut,
  BounceIn, BounceOut, BounceInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BackIn, BackOut, BackInOut,
};

/// An easing curve as tweeny runs it: (progress 0..1, start value, end value) -> value.
using EasingFunction = float (*)(float progress, float from, float to);

/// The tweeny curve behind an easing.
EasingFunction EasingCurve(Easing easing);

namespace codec {
template <>
bool Read<Easing>(Easing& out, const nlohmann::json& j, LoadContext& ctx);
template <>
Value Show<Easing>(Easing value);
}  // namespace codec

}  // namespace eng
