#include "mission/EnviornmentManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

eng::Ref<EnviornmentManager> EnviornmentManager::instance;

void EnviornmentManager::OnCreate() {
  if (!instance) instance = this;
  else if (instance.Get() != this) GetEngine().Destroy(&Object());
  // Marked in both cases; the removal of a duplicate still goes ahead at the end of the frame.
  GetEngine().DontDestroyOnLoad(&Object());
}

REGISTER_COMPONENT(EnviornmentManager, 0) {}
