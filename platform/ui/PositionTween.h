#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Easing.h"
#include "platform/ui/ValueTween.h"

namespace eng {

/// Moves the widget's anchored position between `from` (progress 0) and `to` (progress 1) over
/// `duration` seconds with an easing curve. PlayForward heads for `to` and PlayReverse for `from`,
/// each from wherever the tween is now; the position is written at once and then every frame until
/// the end is reached. With `playOnEnable` the widget starts at `from` and plays forward each time it
/// is shown. Needs a RectTransform on the same object.
class PositionTween : public Component {
 public:
  Vec2 from{0, 0};
  Vec2 to{0, 0};
  float duration = 0.5f;
  Easing easing = Easing::QuadraticOut;
  TweenClock clock = TweenClock::Real;
  bool playOnEnable = false;

  /// Plays towards `to`.
  void PlayForward();
  /// Plays towards `from`.
  void PlayReverse();
  /// 0 at `from`, 1 at `to`, linear in time.
  float Progress() const { return static_cast<float>(progress_); }
  /// Whether it is on its way to one of its ends.
  bool IsPlaying() const { return direction_ != 0; }

  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Play(int direction);
  void Apply();

  double progress_ = 0;  // double: a frame's share of the duration must add up to exactly 1
  int direction_ = 0;  // +1 forward, -1 reverse, 0 still
  bool reportedMissingRect_ = false;
};

}  // namespace eng
