#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Template.h"

namespace eng {

class AudioSource;
class AudioListener;

/// Everything that sounds: the audio sources' clips, their one-shots and free one-shot sounds placed in
/// the world. Playback runs on the real clock, as players expect of sound: a paused game (time scale 0)
/// lets a clip play out, and a clip of L seconds at pitch p plays for L / |p| real seconds.
/// Every sound started is written to a journal that tests and the scenario runner read.
class AudioSystem : public EngineSystem {
 public:
  /// A free one-shot sound: it plays once at a place and nothing can stop it but a scene load.
  struct OneShot {
    AssetId clip;
    Vec3 position{0, 0, 0};
    float volume = 1;
    float spatialBlend = 1;
    float pitch = 1;
    float minDistance = 1;
    float maxDistance = 500;
  };

  /// One sound started: what, where, how loud and when.
  struct Played {
    AssetId clip;
    /// Path of the audio source's object; empty for a free one-shot.
    std::string source;
    Vec3 position{0, 0, 0};
    float volume = 1;
    /// Volume after mute and distance to the listener, when it started (0 without a listener).
    float heardVolume = 0;
    float pitch = 1;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    bool loop = false;
    bool mute = false;
    bool oneShot = false;
    double realTime = 0;
    double gameTime = 0;
    long frame = 0;
  };

  /// How many journal entries are kept; older ones are dropped so a long session does not grow.
  static constexpr size_t kJournalLimit = 4096;

  /// Reads the clip list of the engine's content folder; starts on the null backend.
  explicit AudioSystem(Engine& engine);
  /// Stops every voice in the backend.
  ~AudioSystem() override;

  /// The audio system of the current engine, or null when there is no engine.
  static AudioSystem* Current();

  /// Plays a clip once at a world position, fully placed in the world (spatial blend 1).
  void PlayClipAtPoint(const AssetId& clip, const Vec3& position, float volume = 1);
  /// Plays a free one-shot sound with all its settings.
  void PlayOneShot(const OneShot& sound);

  /// The clip of an "audio:name" asset (silent, with a warning, when content does not list it).
  const AudioClip& Clip(const AssetId& id) { return clips_.Get(id); }
  /// The clip list.
  AudioClipRegistry& Clips() { return clips_; }

  /// Every sound started, oldest first (at most kJournalLimit).
  const std::deque<Played>& Journal() const { return journal_; }
  /// Forgets the journal.
  void ClearJournal() { journal_.clear(); }
  /// Sounds started since the audio system began; the last this many minus the journal's size are new
  /// to a reader that saw the count before.
  uint64_t StartedCount() const { return startedCount_; }
  /// Number of sounds playing now (paused ones not counted).
  int PlayingCount() const;

  /// The listener enabled first of those enabled now, or null.
  AudioListener* Listener() const;
  /// Share of the volume heard at `distance` from the listener: logarithmic roll-off (min / distance)
  /// between the minimum and maximum distance, mixed with a flat 1 by the spatial blend.
  static float SpatialGain(float distance, float spatialBlend, float minDistance, float maxDistance);

  /// Share of their volume that music sources, and all other sounds, are heard at (0 to 1); it applies
  /// at once to what is playing.
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  float MusicVolume() const { return musicVolume_; }
  float EffectsVolume() const { return effectsVolume_; }
  /// Silences every sound while set (the game in the background); they play on unheard.
  void SetSilenced(bool silenced) { silenced_ = silenced; }
  bool Silenced() const { return silenced_; }
  /// Seconds the last whole frame spent on sound (this system's steps and the sounds started in it,
  /// backend included), on the steady clock; for the benchmark.
  double FrameSeconds() const { return frameSeconds_; }

  /// Puts in the backend that makes the sound (the null one by default); voices already playing go on in it.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  /// The backend in use.
  AudioBackend& Backend() { return *backend_; }

  /// Advances every playing sound by the frame's real time; ends those that are over.
  void OnFrameStart() override;
  /// Hands the frame's volumes, positions and the listener to the backend.
  void OnLateFrame() override;
  /// Ends the free one-shots, which belong to the scene that started them.
  void OnBeforeSceneLoad() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct Settings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    bool mute = false;
    bool music = false;
    Vec3 position{0, 0, 0};
  };
  struct Voice {
    uint32_t id = 0;
    const AudioClip* clip = nullptr;
    bool hasOwner = false;
    Ref<AudioSource> owner;
    bool ownClip = false;     // the source's own clip (isPlaying), not one of its one-shots
    float volumeScale = 1;    // a source's one-shot: share of the source's volume
    bool paused = false;
    double time = 0;
    Settings settings;
  };

  // What AudioSource uses.
  uint32_t StartSourceVoice(AudioSource& source, const AudioClip& clip, bool ownClip, float volumeScale);
  void PauseVoice(uint32_t id);
  void ResumeVoice(uint32_t id);
  void StopVoice(uint32_t id);
  void StopOneShotsOf(const AudioSource& source);
  bool IsPlaying(uint32_t id) const;
  bool IsPaused(uint32_t id) const;
  double VoiceTime(uint32_t id) const;
  float VoiceHeardVolume(uint32_t id) const;

  // What AudioListener uses.
  void AddListener(AudioListener& listener);
  void RemoveListener(const AudioListener& listener);

  uint32_t Start(Voice voice, const std::string& sourcePath, bool oneShot);
  void Refresh(Voice& v) const;
  float HeardVolume(const Settings& s, const AudioListener* listener) const;
  AudioBackend::Voice ForBackend(const Voice& v, const AudioListener* listener) const;
  void End(std::map<uint32_t, Voice>::iterator it);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  AudioClipRegistry clips_;
  std::map<uint32_t, Voice> voices_;
  std::vector<Ref<AudioListener>> listeners_;
  std::deque<Played> journal_;
  uint32_t nextId_ = 1;
  uint64_t startedCount_ = 0;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  bool silenced_ = false;
  double frameSeconds_ = 0, runningSeconds_ = 0;
};

}  // namespace eng
