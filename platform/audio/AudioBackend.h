#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Math.h"

namespace eng {

/// Where the sound actually comes out. The audio system decides what plays, for how long and how loud
/// (distance and mute included), the same with every backend; a backend only turns that into sound.
/// The headless runner and the tests use NullAudioBackend; the desktop client puts in its own.
class AudioBackend {
 public:
  /// One playing sound as the audio system sees it.
  struct Voice {
    uint32_t id = 0;
    const AudioClip* clip = nullptr;  // lives as long as the engine
    /// Volume to play at, 0 to 1: the source's volume after mute and distance to the listener.
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    Vec3 position{0, 0, 0};
    /// 0 plays flat (no panning), 1 fully placed in the world.
    float spatialBlend = 0;
    /// Seconds into the clip.
    double time = 0;
  };

  /// Closes the device; the audio system has stopped every voice by then.
  virtual ~AudioBackend() = default;
  /// A voice starts playing its clip from `voice.time`.
  virtual void Start(const Voice& voice) = 0;
  /// The voice holds where it is.
  virtual void Pause(uint32_t id) = 0;
  /// A paused voice goes on from where it held.
  virtual void Resume(uint32_t id) = 0;
  /// The voice is over (stopped, finished or its source gone); the id is not used again.
  virtual void Stop(uint32_t id) = 0;
  /// Once a frame for every voice that is playing: its volume, pitch and position now.
  virtual void Update(const Voice& voice) = 0;
  /// Once a frame: where the listener is (no listener: the origin, looking along +z).
  virtual void SetListener(const Vec3& position, const Quat& rotation) = 0;
};

}  // namespace eng
