#include "ads/AdsMaster.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

eng::Ref<AdsMaster> AdsMaster::Instance;

void AdsMaster::OnCreate() {
  // A second copy is left alone: it is neither registered nor removed.
  if (Instance) return;
  Instance = this;
  GetEngine().DontDestroyOnLoad(&Object());
}

// No ad facade is part of the game yet, so every placement below is one that finds none registered
// and is dropped without a message.
void AdsMaster::ShowInterstitia() {}
void AdsMaster::ShowBigBanner() {}
void AdsMaster::ShowBanner() {}
void AdsMaster::HideAllBanner() {}
void AdsMaster::ShowReward() {}
void AdsMaster::GiveReward() {}

REGISTER_COMPONENT(AdsMaster, 0) {}
