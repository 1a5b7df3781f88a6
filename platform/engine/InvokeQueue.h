#pragma once

#include <string>
#include <vector>

#include "platform/engine/Handle.h"

namespace eng {

class Component;
struct OperationInfo;

/// Delayed calls of registered operations by name, due on the game clock.
class InvokeQueue {
 public:
  /// Schedules `op` of `target` at game time `due`.
  void Add(Component& target, const OperationInfo& op, double due);
  /// Cancels pending calls of `target` (of one operation when `name` is not empty).
  void Cancel(const Component& target, std::string_view name);
  bool IsPending(const Component& target, std::string_view name) const;
  /// Stage 6: calls everything due by `now`, earliest first (ties in the order they were asked for).
  void RunDue(double now);
  void Clear() { pending_.clear(); }

 private:
  struct Pending {
    Ref<Component> target;
    const Component* raw;
    const OperationInfo* op;
    double due;
    uint64_t order;
  };
  std::vector<Pending> pending_;
  uint64_t nextOrder_ = 0;
};

}  // namespace eng
