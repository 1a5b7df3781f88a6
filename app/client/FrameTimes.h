#pragma once

#include <deque>
#include <string>

namespace client {

/// The last few seconds of frame times, for the --fps overlay.
class FrameTimes {
 public:
  /// Adds one frame's time in seconds.
  void Add(double seconds);
  double Median() const;
  double Worst() const;
  /// "16.7 ms median, 18.2 ms worst, 60 fps".
  std::string Summary() const;

 private:
  std::deque<double> times_;
};

}  // namespace client
