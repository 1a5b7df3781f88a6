#pragma once

#include <deque>

namespace eng {

/// A button as the frame sees it: held, and whether it went down or up at this frame's sampling.
/// Changes fed between two samplings are queued, so a press and release that both arrive before a
/// frame still give one frame with the press and the next with the release.
class ButtonState {
 public:
  /// Queues a new held state; repeats of the latest state are dropped.
  void Feed(bool held);
  /// Takes the next queued change (if any) as this frame's state; once per frame at input sampling.
  void Sample();

  /// Held this frame.
  bool Held() const { return held_; }
  /// The state last fed, whether or not it has been sampled yet.
  bool Latest() const { return pending_.empty() ? held_ : pending_.back(); }
  /// Went down at this frame's sampling.
  bool Down() const { return down_; }
  /// Went up at this frame's sampling.
  bool Up() const { return up_; }

 private:
  std::deque<bool> pending_;
  bool held_ = false;
  bool down_ = false;
  bool up_ = false;
};

}  // namespace eng
