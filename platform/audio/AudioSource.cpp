/*
 * Holds the settings of a sound and the number of the voice that plays its own clip, while the
 * playback itself lives in AudioSystem. Play asks the system for a voice and the other calls pass
 * the number back. The system no longer finds a voice that has ended, so queries then give false
 * or 0 and Pause and UnPause do nothing. The system reads the fields again every frame, so changes
 * reach a sound that is already playing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(AudioSource, 0) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("pitch", &AudioSource::pitch);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("spatialBlend", &AudioSource::spatialBlend);
  t.Field("minDistance", &AudioSource::minDistance);
  t.Field("maxDistance", &AudioSource::maxDistance);
  t.Field("mute", &AudioSource::mute);
  t.Field("music", &AudioSource::music);
  t.Property("isPlaying", [](const AudioSource& s) { return s.IsPlaying(); });
  t.Property("time", [](const AudioSource& s) { return s.Time(); });
  t.Property("heardVolume", [](const AudioSource& s) { return s.HeardVolume(); });
  t.Op("Play", &AudioSource::Play);
  t.Op("Pause", &AudioSource::Pause);
  t.Op("UnPause", &AudioSource::UnPause);
  t.Op("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || clip.Empty()) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on \"" + Object().Path() + "\": cannot play while disabled");
    return;
  }
  if (audio->IsPaused(voice_)) {
    audio->ResumeVoice(voice_);
    return;
  }
  // A clip still playing is ended first, so the source never has two voices of its own clip and
  // the new one starts from 0.
  audio->StopVoice(voice_);
  voice_ = audio->StartSourceVoice(*this, audio->Clip(clip), true, 1);
}

void AudioSource::Pause() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->PauseVoice(voice_);
}

void AudioSource::UnPause() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->ResumeVoice(voice_);
}

void AudioSource::Stop() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  audio->StopVoice(voice_);
  // One-shots leave no number in the source, so the system finds them by their owner.
  audio->StopOneShotsOf(*this);
  voice_ = 0;
}

void AudioSource::PlayOneShot(const AssetId& oneShotClip, float volumeScale) {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || oneShotClip.Empty()) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on \"" + Object().Path() + "\": cannot play while disabled");
    return;
  }
  // The returned number is dropped, which keeps the one-shot out of IsPlaying and Pause and lets
  // several overlap. A scale of 0.5 on a source volume of 0.8 gives 0.4.
  audio->StartSourceVoice(*this, audio->Clip(oneShotClip), false, volumeScale);
}

bool AudioSource::IsPlaying() const {
  const AudioSystem* audio = AudioSystem::Current();
  return audio && audio->IsPlaying(voice_);
}

bool AudioSource::IsPaused() const {
  const AudioSystem* audio = AudioSystem::Current();
  return audio && audio->IsPaused(voice_);
}

double AudioSource::Time() const {
  const AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->VoiceTime(voice_) : 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// A hidden or destroyed source falls silent, as a sound with no place to come from would.
void AudioSource::OnDisable() { Stop(); }

float AudioSource::HeardVolume() const {
  const AudioSystem* audio = AudioSystem::Current();
  // The system works out a volume for a paused voice as well, so the playing check is what gives 0
  // here.
  return audio && IsPlaying() ? audio->VoiceHeardVolume(voice_) : 0.0f;
}

}  // namespace eng
