#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace eng {

void TouchTracker::Feed(int fingerId, Vec2 position, TouchPhase phase) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == fingerId; });
  if (it == fingers_.end()) {
    fingers_.emplace_back().id = fingerId;
    it = fingers_.end() - 1;
  }
  it->pending.push_back({position, phase});
}

void TouchTracker::Sample() {
  touches_.clear();
  for (Finger& f : fingers_) {
    if (f.down) SampleDown(f);
    else SampleUp(f);
  }
  std::erase_if(fingers_, [](const Finger& f) { return !f.down && f.pending.empty(); });
}

// A finger that is not on the screen begins at its first event that is not an end: a backend that
// missed the press still gets its touch, and an end without a touch has nothing to end.
void TouchTracker::SampleUp(Finger& f) {
  while (!f.pending.empty()) {
    const Event e = f.pending.front();
    f.pending.pop_front();
    if (IsEnd(e.phase)) continue;
    f.down = true;
    f.position = e.position;
    touches_.push_back({f.id, e.position, Vec2(0, 0), TouchPhase::Began});
    return;
  }
}

// Events up to the first end are merged; anything after the end waits for the next frame, so the
// end is seen for a frame before the finger can begin again.
void TouchTracker::SampleDown(Finger& f) {
  const Vec2 from = f.position;
  TouchPhase phase = TouchPhase::Stationary;
  while (!f.pending.empty()) {
    const Event e = f.pending.front();
    f.pending.pop_front();
    f.position = e.position;
    if (IsEnd(e.phase)) {
      phase = e.phase;
      f.down = false;
      break;
    }
  }
  if (phase == TouchPhase::Stationary && f.position != from) phase = TouchPhase::Moved;
  touches_.push_back({f.id, f.position, f.position - from, phase});
}

}  // namespace eng
