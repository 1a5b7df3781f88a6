#include "platform/ui/ValueTween.h"

#include <algorithm>
#include <array>

#include "platform/engine/FrameTime.h"
#include "platform/ui/NamedEnum.h"

namespace eng {
namespace {

// tweeny rounds its position to whole ticks; this many ticks over the whole tween keep the steps far
// below anything a frame can show, and stay inside tweeny's 16-bit durations.
constexpr uint16_t kTicks = 60000;

constexpr std::array<EnumName<TweenClock>, 2> kClocks{{
    {TweenClock::Real, "real"},
    {TweenClock::Game, "game"},
}};

}  // namespace

ValueTween::ValueTween(float from, float to, double seconds, Easing easing, TweenClock clock)
    : tween_(tweeny::from(from).to(to).during(kTicks).via(EasingCurve(easing))),
      seconds_(std::max(0.0, seconds)),
      clock_(clock) {
  tween_.seek(Done() ? 1.0f : 0.0f, true);
}

float ValueTween::Step(double dt) {
  elapsed_ = std::min(seconds_, elapsed_ + std::max(0.0, dt));
  // Frames of 1/60 s add up to the length only up to rounding; finish rather than stop a hair short.
  if (seconds_ - elapsed_ < 1e-9) elapsed_ = seconds_;
  return tween_.seek(Done() ? 1.0f : static_cast<float>(elapsed_ / seconds_), true);
}

double ValueTween::FrameSeconds(TweenClock clock) {
  return clock == TweenClock::Real ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

Sequence ValueTween::Run(ValueTween tween, std::function<void(float)> apply) {
  apply(tween.Current());
  while (!tween.Done()) {
    co_await NextFrame{};
    apply(tween.Advance());
  }
}

namespace codec {
template <>
bool Read<TweenClock>(TweenClock& out, const nlohmann::json& j, LoadContext& ctx) {
  return ReadEnumByName<TweenClock>(out, j, ctx, kClocks);
}
template <>
Value Show<TweenClock>(TweenClock value) {
  return EnumToName<TweenClock>(value, kClocks);
}
}  // namespace codec

}  // namespace eng
