/*
 * Keys each action by due time plus a running number, so two actions due at 5.0 both stay in the
 * map.
 */
#include "platform/adnet/SimSchedule.h"

namespace eng::adnet {

void SimSchedule::Add(double due, Action action) { actions_.emplace(std::make_pair(due, added_++), std::move(action)); }

std::vector<SimSchedule::Action> SimSchedule::TakeDue(double now) {
  std::vector<Action> due;
  auto it = actions_.begin();
  for (; it != actions_.end() && it->first.first <= now; ++it) due.push_back(std::move(it->second));
  actions_.erase(actions_.begin(), it);
  return due;
}

}  // namespace eng::adnet
