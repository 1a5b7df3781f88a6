#pragma once

#include <deque>
#include <vector>

#include "platform/input/Touch.h"

namespace eng {

/// Turns the finger events a backend reports between frames into each frame's touch list.
/// Every touch is reported as Began for one frame and as Ended or Canceled for one frame, even when
/// the finger went down and up between two frames; moves in between are merged into one delta.
class TouchTracker {
 public:
  /// Queues a finger event for the next sampling.
  void Feed(int fingerId, Vec2 position, TouchPhase phase);
  /// Builds this frame's touches from the queued events; once per frame at input sampling.
  void Sample();
  /// This frame's touches, in the order their fingers first touched the screen.
  const std::vector<Touch>& Touches() const { return touches_; }

 private:
  struct Event {
    Vec2 position;
    TouchPhase phase;
  };
  struct Finger {
    int id = 0;
    bool down = false;
    Vec2 position{0, 0};
    std::deque<Event> pending;
  };

  static bool IsEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
  void SampleUp(Finger& f);
  void SampleDown(Finger& f);

  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
};

}  // namespace eng
