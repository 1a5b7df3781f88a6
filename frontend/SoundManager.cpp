#include "frontend/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

eng::Ref<SoundManager> SoundManager::instance;

void SoundManager::OnCreate() {
  if (!instance) instance = this;
  else if (instance.Get() != this) GetEngine().Destroy(&Object());
  // Marked in every case; a duplicate still goes at the end of the frame.
  GetEngine().DontDestroyOnLoad(&Object());
}

void SoundManager::OnStart() { buttonClick = Object().GetComponent<eng::AudioSource>(); }

void SoundManager::ClickSound() {
  if (eng::AudioSource* source = buttonClick.Get()) source->Play();
}

// Before the level interface (-100) and the menu, so the click source is in place when they first use it.
REGISTER_COMPONENT(SoundManager, -200) {
  t.Field("buttonClick", &SoundManager::buttonClick);
  t.Op("ClickSound", &SoundManager::ClickSound);
}
