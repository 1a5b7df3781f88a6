/*
 * Keeps the component signed up with the audio system while it is enabled; without an audio system
 * both calls do nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(AudioListener, 0) {}

void AudioListener::OnEnable() {
  if (AudioSystem* audio = GetEngine().GetSystem<AudioSystem>()) audio->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* audio = GetEngine().GetSystem<AudioSystem>()) audio->RemoveListener(*this);
}

}  // namespace eng
