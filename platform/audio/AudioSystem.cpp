/*
 * Decides what plays, for how long and how loud, and passes the result to a backend. Every sound
 * goes through Start, which journals it, starts it on the backend and keeps it in voices_ under
 * its number. OnFrameStart advances the voices and ends those that are over; OnLateFrame sends the
 * backend the volumes and positions after the game has moved things. Voices with an owner copy
 * their settings from the source through Refresh, while free one-shots keep the settings they
 * started with.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"

namespace eng {
namespace {

// Sums of frame times are not exact; a clip counts as over this close to its end.
constexpr double kEndSlack = 1e-9;

// Adds the time from its making to its end to a total.
class Stopwatch {
 public:
  explicit Stopwatch(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  ~Stopwatch() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
  Stopwatch(const Stopwatch&) = delete;
  Stopwatch& operator=(const Stopwatch&) = delete;

 private:
  double& total_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

REGISTER_SYSTEM(AudioSystem, 50);

// A backend is set from the start and SetBackend ignores null, so the other methods use backend_
// without a check.
AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {
  clips_.Load(engine.Config().contentDir);
}

AudioSystem::~AudioSystem() {
  for (const auto& [id, v] : voices_) backend_->Stop(id);
}

AudioSystem* AudioSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // Running voices move over to the new backend: the old one stops them, and the new one starts
  // each from its current time. Paused voices are started too and then held, so that a later
  // Resume finds a voice the new backend knows.
  for (const auto& [id, v] : voices_) backend_->Stop(id);
  backend_ = std::move(backend);
  const AudioListener* listener = Listener();
  for (const auto& [id, v] : voices_) {
    backend_->Start(ForBackend(v, listener));
    if (v.paused) backend_->Pause(id);
  }
}

void AudioSystem::PlayClipAtPoint(const AssetId& clip, const Vec3& position, float volume) {
  OneShot sound;
  sound.clip = clip;
  sound.position = position;
  sound.volume = volume;
  PlayOneShot(sound);
}

void AudioSystem::PlayOneShot(const OneShot& sound) {
  Voice v;
  v.clip = &clips_.Get(sound.clip);
  v.settings.volume = sound.volume;
  v.settings.pitch = sound.pitch;
  v.settings.spatialBlend = sound.spatialBlend;
  v.settings.minDistance = sound.minDistance;
  v.settings.maxDistance = sound.maxDistance;
  v.settings.position = sound.position;
  Start(std::move(v), "", true);
}

uint32_t AudioSystem::StartSourceVoice(AudioSource& source, const AudioClip& clip, bool ownClip, float volumeScale) {
  Voice v;
  v.clip = &clip;
  v.hasOwner = true;
  v.owner = &source;
  v.ownClip = ownClip;
  v.volumeScale = volumeScale;
  // The settings must be filled in before Start, which journals them and sends them to the
  // backend.
  Refresh(v);
  return Start(std::move(v), source.Object().Path(), !ownClip);
}

uint32_t AudioSystem::Start(Voice v, const std::string& sourcePath, bool oneShot) {
  const Stopwatch watch(runningSeconds_);
  v.id = nextId_++;
  Played p;
  p.clip = {"audio", v.clip->name};
  p.source = sourcePath;
  p.position = v.settings.position;
  p.volume = v.settings.volume;
  const AudioListener* listener = Listener();
  p.heardVolume = HeardVolume(v.settings, listener);
  p.pitch = v.settings.pitch;
  p.spatialBlend = v.settings.spatialBlend;
  p.minDistance = v.settings.minDistance;
  p.maxDistance = v.settings.maxDistance;
  p.loop = v.settings.loop;
  p.mute = v.settings.mute;
  p.oneShot = oneShot;
  p.realTime = engine_.time().realTime;
  p.gameTime = engine_.time().gameTime;
  p.frame = engine_.time().frameCount;
  journal_.push_back(std::move(p));
  ++startedCount_;
  // The oldest entry makes room, while startedCount_ goes on counting sounds the journal has
  // dropped.
  if (journal_.size() > kJournalLimit) journal_.pop_front();

  const uint32_t id = v.id;
  // The backend call reads v, so it has to come before v is moved into the map.
  backend_->Start(ForBackend(v, listener));
  voices_.emplace(id, std::move(v));
  return id;
}

void AudioSystem::PauseVoice(uint32_t id) {
  const auto it = voices_.find(id);
  // A second Pause stops here, so the backend hears of each change once.
  if (it == voices_.end() || it->second.paused) return;
  it->second.paused = true;
  backend_->Pause(id);
}

void AudioSystem::ResumeVoice(uint32_t id) {
  const auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  backend_->Resume(id);
}

void AudioSystem::StopVoice(uint32_t id) {
  const auto it = voices_.find(id);
  if (it != voices_.end()) End(it);
}

void AudioSystem::StopOneShotsOf(const AudioSource& source) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    // The next position is taken first, because End erases the current entry and its iterator with
    // it.
    const auto next = std::next(it);
    if (it->second.hasOwner && !it->second.ownClip && it->second.owner.Get() == &source) End(it);
    it = next;
  }
}

bool AudioSystem::IsPlaying(uint32_t id) const {
  const auto it = voices_.find(id);
  return it != voices_.end() && !it->second.paused;
}

bool AudioSystem::IsPaused(uint32_t id) const {
  const auto it = voices_.find(id);
  return it != voices_.end() && it->second.paused;
}

double AudioSystem::VoiceTime(uint32_t id) const {
  const auto it = voices_.find(id);
  return it != voices_.end() ? it->second.time : 0;
}

float AudioSystem::VoiceHeardVolume(uint32_t id) const {
  const auto it = voices_.find(id);
  return it != voices_.end() ? HeardVolume(it->second.settings, Listener()) : 0.0f;
}

int AudioSystem::PlayingCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const auto& e) { return !e.second.paused; }));
}

void AudioSystem::End(std::map<uint32_t, Voice>::iterator it) {
  backend_->Stop(it->first);
  voices_.erase(it);
}

// Playback advances at input time, by the frame's real time, so a clip started during frame N has
// played exactly (real time of frame M - real time of frame N) × |pitch| when frame M starts.
void AudioSystem::OnFrameStart() {
  // The time gathered since the last frame start becomes the finished frame's figure. The work
  // below already counts towards the next one.
  frameSeconds_ = std::exchange(runningSeconds_, 0);
  const Stopwatch watch(runningSeconds_);
  const double dt = engine_.time().unscaledDeltaTime;
  for (auto it = voices_.begin(); it != voices_.end();) {
    const auto next = std::next(it);
    Voice& v = it->second;
    if (v.hasOwner && !v.owner) {  // its source went away without stopping it
      End(it);
    } else if (!v.paused) {
      // The source is read before the time moves on, so a pitch changed since the last frame
      // applies to this whole step.
      if (v.hasOwner) Refresh(v);
      // Playback time runs forward for a negative pitch as well: 0.02 seconds at pitch -1.5 add
      // 0.03. A pitch of 0 leaves the time standing.
      v.time += dt * std::abs(v.settings.pitch);
      if (v.time + kEndSlack >= v.clip->length) {
        // The overshoot is kept, so a 0.4 second loop at 0.45 goes on from 0.05. A clip of length
        // 0 ends even when looped, since fmod by 0 gives no usable time.
        if (v.settings.loop && v.clip->length > 0) v.time = std::fmod(v.time, v.clip->length);
        else End(it);
      }
    }
    it = next;
  }
}

// After the game has moved and changed things, the backend gets the frame's volumes and positions.
void AudioSystem::OnLateFrame() {
  const Stopwatch watch(runningSeconds_);
  const AudioListener* listener = Listener();
  backend_->SetListener(listener ? listener->transform().Position() : Vec3(0),
                        listener ? listener->transform().Rotation() : Quat(1, 0, 0, 0));
  for (auto& [id, v] : voices_) {
    // A voice whose source is gone keeps its last settings until the next OnFrameStart ends it.
    if (v.hasOwner && v.owner) Refresh(v);
    if (!v.paused) backend_->Update(ForBackend(v, listener));
  }
}

// Free one-shots belong to the scene they were started in, like the sources' own sounds.
void AudioSystem::OnBeforeSceneLoad() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    const auto next = std::next(it);
    if (!it->second.hasOwner) End(it);
    it = next;
  }
}

void AudioSystem::Refresh(Voice& v) const {
  const AudioSource* s = v.owner.Get();
  if (!s) return;
  v.settings.volume = s->volume * v.volumeScale;
  v.settings.pitch = s->pitch;
  // One-shots ignore the source's loop flag, otherwise they would not end by themselves.
  v.settings.loop = v.ownClip && s->loop;
  v.settings.spatialBlend = s->spatialBlend;
  v.settings.minDistance = s->minDistance;
  v.settings.maxDistance = s->maxDistance;
  v.settings.mute = s->mute;
  v.settings.music = s->music;
  v.settings.position = s->transform().Position();
}

void AudioSystem::AddListener(AudioListener& listener) { listeners_.emplace_back(&listener); }

void AudioSystem::RemoveListener(const AudioListener& listener) {
  // References to listeners that no longer exist are swept out in the same pass.
  std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
}

// Takes the first usable listener in the order they signed up; later ones step in when it is
// disabled or gone.
AudioListener* AudioSystem::Listener() const {
  for (const auto& ref : listeners_)
    if (AudioListener* l = ref.Get(); l && l->IsActiveAndEnabled()) return l;
  return nullptr;
}

float AudioSystem::SpatialGain(float distance, float spatialBlend, float minDistance, float maxDistance) {
  const float blend = std::clamp(spatialBlend, 0.f, 1.f);
  // The upper bound is raised to minDistance when maxDistance is smaller, because std::clamp needs
  // its bounds in order. Past maxDistance the gain stops falling but does not reach 0: with 1 and
  // 500 it stays at 0.002.
  const float d = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
  // With minDistance 1, a sound 4 away has a rolloff of 0.25; fully placed it plays at 0.25, and
  // at blend 0.5 at 0.5 + 0.125 = 0.625. The test on d avoids dividing 0 by 0 when both distances
  // are 0.
  const float rolloff = d > 0 ? std::min(1.f, minDistance / d) : 1.f;
  return (1 - blend) + blend * rolloff;
}

// Without a listener nothing is heard, as on any platform: the journal still records the sound.
float AudioSystem::HeardVolume(const Settings& s, const AudioListener* listener) const {
  if (s.mute || silenced_ || !listener) return 0;
  const float distance = glm::length(s.position - listener->transform().Position());
  // The source volume is limited to 1 before the other factors, so a volume of 2 cannot make up
  // for distance. A volume of 0.8, an effects volume of 0.5 and a gain of 0.25 give 0.1.
  return std::clamp(s.volume, 0.f, 1.f) * (s.music ? musicVolume_ : effectsVolume_) *
         SpatialGain(distance, s.spatialBlend, s.minDistance, s.maxDistance);
}

// Nothing is sent from here; playing voices get the new level at the next OnLateFrame, when their
// volume is worked out again.
void AudioSystem::SetMusicVolume(float volume) { musicVolume_ = std::clamp(volume, 0.f, 1.f); }

void AudioSystem::SetEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.f, 1.f); }

AudioBackend::Voice AudioSystem::ForBackend(const Voice& v, const AudioListener* listener) const {
  AudioBackend::Voice b;
  b.id = v.id;
  b.clip = v.clip;
  // The backend gets the finished volume, with mute, group volume and distance already in it.
  b.volume = HeardVolume(v.settings, listener);
  b.pitch = v.settings.pitch;
  b.loop = v.settings.loop;
  b.position = v.settings.position;
  b.spatialBlend = v.settings.spatialBlend;
  b.time = v.time;
  return b;
}

}  // namespace eng
