/*
 * Copies the saved volumes into the audio system before a scene loads, and mutes or unmutes it as
 * the app pauses and resumes.
 */
#include "settings/AudioSettingsSystem.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "state/SettingKeys.h"

// After the audio system (50), which it sets.
REGISTER_SYSTEM(AudioSettingsSystem, 55);

void AudioSettingsSystem::ApplyVolumes(eng::AudioSystem& audio) {
  // Settings hold percentages: 80 becomes 0.8.
  audio.SetMusicVolume(static_cast<float>(state::ReadSetting(state::settings::MusicVolume)) / 100.0f);
  audio.SetEffectsVolume(static_cast<float>(state::ReadSetting(state::settings::EffectsVolume)) / 100.0f);
}

void AudioSettingsSystem::OnBeforeSceneLoad() {
  if (eng::AudioSystem* audio = engine_.GetSystem<eng::AudioSystem>()) ApplyVolumes(*audio);
}

void AudioSettingsSystem::OnAppPause(bool paused) {
  // Resuming passes false whatever the setting says, so silence never outlasts the pause.
  if (eng::AudioSystem* audio = engine_.GetSystem<eng::AudioSystem>())
    audio->SetSilenced(paused && state::ReadSetting(state::settings::MuteOnFocusLoss) == 1);
}
