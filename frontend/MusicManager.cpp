#include "frontend/MusicManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

eng::Ref<MusicManager> MusicManager::instance;

void MusicManager::OnCreate() {
  if (!instance) instance = this;
  else if (instance.Get() != this) GetEngine().Destroy(&Object());
  // Marked in every case; a duplicate still goes at the end of the frame.
  GetEngine().DontDestroyOnLoad(&Object());
}

void MusicManager::OnStart() { gameMusic = Object().GetComponent<eng::AudioSource>(); }

void MusicManager::PlayMusic() {
  if (eng::AudioSource* source = gameMusic.Get()) source->Play();
}

void MusicManager::StopMusic() {
  if (eng::AudioSource* source = gameMusic.Get()) source->Pause();
}

// Before the level interface (-100), which pauses the music as its level starts.
REGISTER_COMPONENT(MusicManager, -200) {
  t.Field("gameMusic", &MusicManager::gameMusic);
  t.Op("PlayMusic", &MusicManager::PlayMusic);
  t.Op("StopMusic", &MusicManager::StopMusic);
}
