#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace eng {

/// Sound through SDL2_mixer. Each voice plays on a mixer channel; its volume comes from the audio
/// system (distance included) and its pan from where it is to the listener's left or right. A clip
/// plays its file under content/audio when there is one, else the sound ClipSynth makes for its name.
/// SDL_mixer has no pitch control, so voices play at their natural pitch, and a voice started part-way
/// (after a backend change) starts from its beginning.
class SdlAudioBackend : public AudioBackend {
 public:
  /// Opens the sound device; null, with a warning, when there is none (the game then plays silent).
  static std::unique_ptr<SdlAudioBackend> Open(std::string contentDir);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  /// Starts the voice's clip on a free channel (dropped, with a warning, when all are busy).
  void Start(const Voice& voice) override;
  /// Holds the voice's channel.
  void Pause(uint32_t id) override;
  /// Goes on with the voice's channel.
  void Resume(uint32_t id) override;
  /// Silences the voice's channel.
  void Stop(uint32_t id) override;
  /// Sets the voice's volume and pan.
  void Update(const Voice& voice) override;
  /// Where the ears are, for panning.
  void SetListener(const Vec3& position, const Quat& rotation) override;

  /// Number of voices sounding now (paused ones included).
  int Playing() const;
  /// Left and right channel gains (255 full) of a sound at `position` for ears at `listener` turned by
  /// `rotation`: equal-power panning by how far to the right the sound is, as much as `spatialBlend`.
  static std::pair<uint8_t, uint8_t> Panning(const Vec3& listener, const Quat& rotation, const Vec3& position,
                                             float spatialBlend);

 private:
  struct Clip {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };

  SdlAudioBackend(std::string contentDir, int rate);
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelOf(uint32_t id) const;
  void Apply(int channel, const Voice& voice);

  std::string contentDir_;
  int rate_;
  std::map<std::string, Clip> clips_;
  std::map<uint32_t, int> channels_;
  std::vector<uint32_t> owners_;  // the voice each channel plays, 0 when free
  Vec3 listenerPosition_{0};
  Quat listenerRotation_{1, 0, 0, 0};
  bool warnedBusy_ = false;
};

}  // namespace eng
