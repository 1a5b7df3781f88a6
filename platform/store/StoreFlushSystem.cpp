/*
 * Engine events drive the current store's writes: frame ends save when due, the others at once.
 */
#include "platform/store/StoreFlushSystem.h"

#include "platform/engine/Engine.h"
#include "platform/store/ProgressStore.h"

namespace eng {

REGISTER_SYSTEM(StoreFlushSystem, 100);

// Needed even with nothing pending: the time passed here stamps the next change.
void StoreFlushSystem::OnFrameEnd() { ProgressStore::Get().FlushIfDue(engine_.time().realTime); }
void StoreFlushSystem::OnBeforeSceneLoad() { ProgressStore::Get().Flush(); }
void StoreFlushSystem::OnAppPause(bool paused) {
  if (paused) ProgressStore::Get().Flush();
}
void StoreFlushSystem::OnAppQuit() { ProgressStore::Get().Flush(); }

}  // namespace eng
