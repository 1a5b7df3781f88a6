#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace eng::adnet {

/// Actions due at moments of simulated time (seconds), handed out in time order and, for equal
/// times, in the order they were added. Not thread-safe: its owner locks.
class SimSchedule {
 public:
  using Action = std::function<void()>;

  /// Adds `action`, due at `due`.
  void Add(double due, Action action);
  /// Removes and returns every action due at or before `now`, earliest first.
  std::vector<Action> TakeDue(double now);

 private:
  std::map<std::pair<double, std::uint64_t>, Action> actions_;
  std::uint64_t added_ = 0;
};

}  // namespace eng::adnet
