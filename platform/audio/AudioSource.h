#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

namespace eng {

/// Plays a clip from its object's place in the world. Playback runs on the real clock (a paused game
/// lets a sound play out); a clip that does not loop stops by itself after its length / |pitch|.
class AudioSource : public Component {
 public:
  AssetId clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  /// Plays the clip each time the source is enabled.
  bool playOnAwake = true;
  /// 0: flat, heard the same everywhere; 1: fully placed in the world.
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  /// Keeps playing without being heard.
  bool mute = false;
  /// The game's music: it follows the music volume; every other sound follows the effects volume.
  bool music = false;

  /// Plays the clip from its start; a paused clip goes on from where it was paused instead.
  void Play();
  /// Holds the clip where it is.
  void Pause();
  /// Goes on with a paused clip (nothing when not paused).
  void UnPause();
  /// Stops the clip and the source's one-shots.
  void Stop();
  /// Plays another clip once on top of the source's own, at `volumeScale` of the source's volume.
  /// It does not count for IsPlaying and ends with Stop.
  void PlayOneShot(const AssetId& oneShotClip, float volumeScale = 1);

  /// Whether the source's own clip is playing (false while paused).
  bool IsPlaying() const;
  /// Whether the source's own clip is paused.
  bool IsPaused() const;
  /// Seconds into the clip.
  double Time() const;
  /// The volume the source's own clip is heard at now (0 when it is not playing).
  float HeardVolume() const;

  /// Plays the clip when `playOnAwake` is set.
  void OnEnable() override;
  /// Stops the clip and the one-shots.
  void OnDisable() override;

 private:
  uint32_t voice_ = 0;
};

}  // namespace eng
