/*
 * Holds delayed calls in one unsorted list and sorts only those that fall due. Cancel and
 * IsPending match on the raw pointer, which is compared and not dereferenced; RunDue calls through
 * the checked reference.
 */
#include "platform/engine/InvokeQueue.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/TypeInfo.h"

namespace eng {

void InvokeQueue::Add(Component& target, const OperationInfo& op, double due) {
  pending_.push_back({Ref<Component>(&target), &target, &op, due, nextOrder_++});
}

void InvokeQueue::Cancel(const Component& target, std::string_view name) {
  std::erase_if(pending_, [&](const Pending& p) { return p.raw == &target && (name.empty() || p.op->name == name); });
}

bool InvokeQueue::IsPending(const Component& target, std::string_view name) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Pending& p) { return p.raw == &target && p.op->name == name; });
}

void InvokeQueue::RunDue(double now) {
  if (pending_.empty()) return;
  std::vector<Pending> due;
  // Moves due calls out before running them, so an operation may add calls without disturbing the
  // loop. The tolerance lets a call due at 2.00000005 run at 2.0.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due > now + 1e-7; });
  due.assign(split, pending_.end());
  pending_.erase(split, pending_.end());
  std::stable_sort(due.begin(), due.end(),
                   [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (const Pending& p : due) {
    // Resolved just before the call, since an earlier one may have destroyed the target.
    Component* c = p.target.Get();
    if (!c) continue;
    Sequence s = p.op->invoke(*c, Value());
    if (s.Valid()) c->StartSequence(std::move(s));
  }
}

}  // namespace eng
