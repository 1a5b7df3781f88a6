/*
 * OnStart launches a sequence that sleeps on game time, then has the engine destroy the object
 * that owns the component.
 */
#include "platform/shooter/EffectLifetime.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(EffectLifetime, 0) { t.Field("seconds", &EffectLifetime::seconds); }

void EffectLifetime::OnStart() { StartSequence(RemoveLater()); }

Sequence EffectLifetime::RemoveLater() {
  co_await WaitGame{seconds};
  GetEngine().Destroy(&Object());
}

}  // namespace eng
