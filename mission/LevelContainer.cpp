/*
 * Settles who owns the shared Instance: a newcomer that finds another holder there destroys its
 * own object and returns before it can replace it.
 */
#include "mission/LevelContainer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

eng::Ref<LevelContainer> LevelContainer::Instance;

void LevelContainer::OnCreate() {
  if (LevelContainer* holder = Instance.Get(); holder && holder != this) {
    GetEngine().Destroy(&Object());
    return;
  }
  Instance = this;
  GetEngine().DontDestroyOnLoad(&Object());
}

REGISTER_COMPONENT(LevelContainer, 0) { t.Field("currentLevel", &LevelContainer::currentLevel); }
