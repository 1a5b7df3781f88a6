/*
 * Passes a component's requests on to the engine its object belongs to. Names to start or invoke
 * are first looked up among the type's registered operations, so an unknown one ends in an error
 * line and nothing is scheduled.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

bool IsComponentAlive(const Component* component) { return component && !component->destroyed_; }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not run OnEnable or OnDisable a second time.
  if (enabled_ == enabled) return;
  // Set before the engine is told, because the engine tests this flag before it runs OnEnable.
  enabled_ = enabled;
  GetEngine().ComponentEnabledChanged(*this, enabled);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  return GetEngine().Sequences().Start(*this, std::move(sequence));
}

SequenceHandle Component::StartSequence(std::string_view name, const Value& arg) {
  const OperationInfo* op = Type().Operation(name);
  if (!op || !op->isSequence) {
    Log::Error("\"" + Type().name + "\" has no sequence \"" + std::string(name) + "\"");
    return {};
  }
  return StartSequence(op->invoke(*this, arg));
}

void Component::StopSequence(SequenceHandle handle) { GetEngine().Sequences().Stop(handle); }

void Component::StopAllSequences() { GetEngine().Sequences().StopHostedBy(*this); }

void Component::Invoke(std::string_view name, double seconds) {
  const OperationInfo* op = Type().Operation(name);
  if (!op) {
    Log::Error("\"" + Type().name + "\" has no operation \"" + std::string(name) + "\" to invoke");
    return;
  }
  // Due on the game clock: 2.5 seconds asked for at game time 10 fall due at 12.5.
  GetEngine().Invokes().Add(*this, *op, GetEngine().time().gameTime + seconds);
}

void Component::CancelInvoke(std::string_view name) { GetEngine().Invokes().Cancel(*this, name); }

bool Component::IsInvoking(std::string_view name) const { return GetEngine().Invokes().IsPending(*this, name); }

}  // namespace eng
