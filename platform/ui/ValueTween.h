#pragma once

#include <cstdint>
#include <functional>
// tweeny uses the fixed-width integer types without including their header.
#include <tweeny.h>

#include "platform/engine/Reflect.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Easing.h"

namespace eng {

/// Which clock drives a tween: real time runs on while the game is paused, game time stops with it.
/// Scene files write "real" or "game".
enum class TweenClock { Real, Game };

/// A float going from one value to another over a number of seconds with an easing curve (fill
/// amounts, scales, alphas). tweeny does the easing; the length is kept in seconds here because
/// tweeny's own durations are 16-bit milliseconds. Use it from a timed sequence:
///   co_await ValueTween::Run(ValueTween(0, 1, 1.0), [bar](float v) { if (auto* i = bar.Get()) i->SetFillAmount(v); });
/// or start Run on a host to let it play on by itself.
class ValueTween {
 public:
  ValueTween(float from, float to, double seconds, Easing easing = Easing::Linear,
             TweenClock clock = TweenClock::Real);

  /// Moves the tween on by `dt` seconds and returns the value.
  float Step(double dt);
  /// Moves the tween on by this frame's time on its clock and returns the value.
  float Advance() { return Step(FrameSeconds(clock_)); }
  /// The value now.
  float Current() const { return tween_.peek(); }
  /// Whether the tween has reached its end value.
  bool Done() const { return elapsed_ >= seconds_; }

  /// Seconds that `clock` moved on in this frame.
  static double FrameSeconds(TweenClock clock);
  /// A timed sequence that hands `apply` the start value at once and then the tween's value every
  /// frame until it ends (the last call gets the end value).
  static Sequence Run(ValueTween tween, std::function<void(float)> apply);

 private:
  tweeny::tween<float> tween_;
  double seconds_;
  double elapsed_ = 0;
  TweenClock clock_;
};

namespace codec {
template <>
bool Read<TweenClock>(TweenClock& out, const nlohmann::json& j, LoadContext& ctx);
template <>
Value Show<TweenClock>(TweenClock value);
}  // namespace codec

}  // namespace eng
