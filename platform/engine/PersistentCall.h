#pragma once

#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Value.h"

namespace eng {

struct OperationInfo;

/// One stored call of a button or scene event: a target, an operation and its argument.
struct PersistentCall {
  ObjectRef targetObject;
  Ref<Component> targetComponent;  // empty for the object's built-in operations
  const OperationInfo* operation = nullptr;
  std::string builtin;  // "SetActive" when the target is the object itself
  Value arg;

  /// Runs the call if its target is still alive; a sequence operation starts on its component.
  void Invoke() const;
};

/// A list of persistent calls, invoked in order (buttons' click events, `CustomEvent`).
class PersistentCallList {
 public:
  /// Runs every call whose target is still alive, in the order they were wired.
  void Invoke() const;
  void Add(PersistentCall call) { calls_.push_back(std::move(call)); }
  void Clear() { calls_.clear(); }
  size_t Size() const { return calls_.size(); }
  const std::vector<PersistentCall>& Calls() const { return calls_; }

 private:
  std::vector<PersistentCall> calls_;
};

}  // namespace eng
