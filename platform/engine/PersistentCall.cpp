#include "platform/engine/PersistentCall.h"

#include "platform/engine/Component.h"
#include "platform/engine/TypeInfo.h"

namespace eng {

void PersistentCall::Invoke() const {
  if (!builtin.empty()) {
    if (SceneObject* o = targetObject.Get()) o->SetActive(arg.AsBool());
    return;
  }
  Component* c = targetComponent.Get();
  if (!c || !operation) return;
  Sequence s = operation->invoke(*c, arg);
  if (s.Valid()) c->StartSequence(std::move(s));
}

void PersistentCallList::Invoke() const {
  // Copy first: a listener may rewire or destroy the list's owner.
  const std::vector<PersistentCall> calls = calls_;
  for (const PersistentCall& call : calls) call.Invoke();
}

}  // namespace eng
