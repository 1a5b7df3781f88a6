/*
 * Steps a progress value between 0 and 1 and writes the eased point to the RectTransform beside
 * it. Play picks the direction, OnUpdate advances until the end is reached, and both place the
 * widget through Apply. Progress stays linear in time; easing enters only when the position is
 * written.
 */
#include "platform/ui/PositionTween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace eng {

REGISTER_COMPONENT(PositionTween, 0) {
  t.Field("from", &PositionTween::from);
  t.Field("to", &PositionTween::to);
  t.Field("duration", &PositionTween::duration);
  t.Field("easing", &PositionTween::easing);
  t.Field("clock", &PositionTween::clock);
  t.Field("playOnEnable", &PositionTween::playOnEnable);
  t.Property("progress", [](const PositionTween& p) { return p.Progress(); });
  t.Op("PlayForward", &PositionTween::PlayForward);
  t.Op("PlayReverse", &PositionTween::PlayReverse);
}

void PositionTween::PlayForward() { Play(1); }

void PositionTween::PlayReverse() { Play(-1); }

// A tween already at the requested end stops at once but still writes its position.
void PositionTween::Play(int direction) {
  direction_ = direction;
  if (duration <= 0) progress_ = direction > 0 ? 1 : 0;
  if (progress_ == (direction > 0 ? 1 : 0)) direction_ = 0;
  Apply();
}

void PositionTween::OnEnable() {
  if (!playOnEnable) return;
  // Has to come before PlayForward, which would otherwise continue from the old progress, or stop
  // at once if that was 1.
  progress_ = 0;
  PlayForward();
}

void PositionTween::OnUpdate() {
  if (direction_ == 0) return;
  const double step = duration > 0 ? ValueTween::FrameSeconds(clock) / duration : 1;
  const double target = direction_ > 0 ? 1 : 0;
  progress_ = std::clamp(progress_ + direction_ * step, 0.0, 1.0);
  // Frames of 1/60 s add up to a duration only up to rounding; finish rather than stop a hair short.
  if (std::abs(progress_ - target) < 1e-6) {
    progress_ = target;
    direction_ = 0;
  }
  Apply();
}

void PositionTween::Apply() {
  RectTransform* rt = Object().GetComponent<RectTransform>();
  if (!rt) {
    if (!reportedMissingRect_)
      Log::Error("PositionTween on \"" + Object().Path() + "\" has no RectTransform to move");
    reportedMissingRect_ = true;
    return;
  }
  // The result is not clamped, so a curve that overshoots carries the widget past its end point.
  const float t = EasingCurve(easing)(static_cast<float>(progress_), 0, 1);
  rt->anchoredPosition = from + (to - from) * t;
}

}  // namespace eng
