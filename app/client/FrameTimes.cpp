/*
 * Keeps a sliding window of recent frame times and works out the median, the worst and a line of
 * text from it on demand.
 */
#include "app/client/FrameTimes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace client {
namespace {

// Three seconds' worth at 60 frames per second.
constexpr size_t kKept = 180;

}  // namespace

void FrameTimes::Add(double seconds) {
  times_.push_back(seconds);
  if (times_.size() > kKept) times_.pop_front();
}

double FrameTimes::Median() const {
  if (times_.empty()) return 0;
  // nth_element reorders, so it gets a copy: times_ must stay oldest first for Add to drop the
  // right one. An even count gives the upper middle value: 10, 20, 30, 40 give 30.
  std::vector<double> sorted(times_.begin(), times_.end());
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
  return sorted[sorted.size() / 2];
}

double FrameTimes::Worst() const { return times_.empty() ? 0 : *std::max_element(times_.begin(), times_.end()); }

std::string FrameTimes::Summary() const {
  const double median = Median();
  char text[96];
  std::snprintf(text, sizeof text, "%.1f ms median, %.1f ms worst, %.0f fps", median * 1000, Worst() * 1000,
                median > 0 ? 1 / median : 0.0);
  return text;
}

}  // namespace client
