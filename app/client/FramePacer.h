#pragma once

#include <cstdint>

namespace client {

/// Measures real frame times and keeps the loop from running faster than the display: after a frame
/// that came in early (no vsync, or a faster display than asked for) it sleeps the rest of the frame's
/// time instead of spinning.
class FramePacer {
 public:
  /// `framesPerSecond` of 0 never sleeps.
  explicit FramePacer(double framesPerSecond);
  /// A new rate from the next frame on (0 never sleeps).
  void SetRate(double framesPerSecond);
  /// Seconds since the last Tick (the first call gives one frame's time).
  double Tick();
  /// Sleeps until the frame's time is used up.
  void Wait() const;

 private:
  double budget_;
  uint64_t frequency_;
  uint64_t last_ = 0;
};

}  // namespace client
