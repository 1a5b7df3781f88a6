#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/sdl/ClipBank.h"

namespace eng {

/// Sound through SDL2_mixer. Each voice plays on a mixer channel; its volume comes from the audio
/// system (distance included) and its pan from where it is to the listener's left or right. A clip
/// plays its file under content/audio when there is one, else the sound ClipSynth makes for its name,
/// which a ClipBank makes off the frame's thread: a voice whose sound is not made yet starts, from its
/// beginning, in the first frame after it is (the menu's music comes in a moment after the menu).
/// SDL_mixer has no pitch control, so voices play at their natural pitch, and a voice started part-way
/// (after a backend change) starts from its beginning.
class SdlAudioBackend : public AudioBackend {
 public:
  /// The mixer's rate, which the clip bank must make its sounds at.
  static constexpr int kRate = 44100;

  /// Opens the sound device; null, with a warning, when there is none (the game then plays silent).
  /// Made-up sounds come from `bank` (at kRate); without one the backend makes its own, with no cache.
  static std::unique_ptr<SdlAudioBackend> Open(std::string contentDir, std::shared_ptr<ClipBank> bank = nullptr);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  /// Starts the voice's clip on a free channel (dropped, with a warning, when all are busy); a clip
  /// still being made starts when it is ready.
  void Start(const Voice& voice) override;
  /// Holds the voice's channel.
  void Pause(uint32_t id) override;
  /// Goes on with the voice's channel.
  void Resume(uint32_t id) override;
  /// Silences the voice's channel.
  void Stop(uint32_t id) override;
  /// Sets the voice's volume and pan; starts a waiting voice whose clip is ready now.
  void Update(const Voice& voice) override;
  /// Where the ears are, for panning.
  void SetListener(const Vec3& position, const Quat& rotation) override;

  /// Number of voices sounding now (paused ones included).
  int Playing() const;
  /// Number of voices waiting for their clip to be made.
  int Waiting() const { return static_cast<int>(waiting_.size()); }
  /// Left and right channel gains (255 full) of a sound at `position` for ears at `listener` turned by
  /// `rotation`: equal-power panning by how far to the right the sound is, as much as `spatialBlend`.
  static std::pair<uint8_t, uint8_t> Panning(const Vec3& listener, const Quat& rotation, const Vec3& position,
                                             float spatialBlend);

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    bool fromBank = false;  // made up: the chunk comes once the bank has made the sound
  };
  struct WaitingVoice {
    Voice voice;
    bool paused = false;
  };

  SdlAudioBackend(std::string contentDir, std::shared_ptr<ClipBank> bank);
  /// The clip's chunk; null when it has none (yet).
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void Play(Mix_Chunk* chunk, const Voice& voice);
  int ChannelOf(uint32_t id) const;
  void Apply(int channel, const Voice& voice);

  std::string contentDir_;
  std::shared_ptr<ClipBank> bank_;
  std::map<std::string, Clip> clips_;
  std::map<uint32_t, WaitingVoice> waiting_;
  std::map<uint32_t, int> channels_;
  std::vector<uint32_t> owners_;  // the voice each channel plays, 0 when free
  Vec3 listenerPosition_{0};
  Quat listenerRotation_{1, 0, 0, 0};
  bool warnedBusy_ = false;
};

}  // namespace eng
