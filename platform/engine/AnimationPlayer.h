#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Value.h"

namespace eng {

class LoadContext;

/// A keyed local position: seconds into the clip and the value there.
struct PositionKey {
  float time = 0;
  Vec3 value{0};
};

/// A keyed local rotation: seconds into the clip and the orientation there.
struct RotationKey {
  float time = 0;
  Quat value{1, 0, 0, 0};
};

/// A named animation of an object's local position and rotation. Each track is optional (a clip that
/// keys only rotations leaves the position alone). Keys are in time order; between two keys the value
/// is interpolated linearly (rotations along the shorter arc, so a turn of more than half a circle
/// needs a key in between); before the first key and after the last the nearest key holds.
///
/// Scene files give clips as
///   {"name": "MoveVehicle", "length": 20, "loop": false,
///    "keys": [{"t": 0, "position": [0, 30, 0], "rotation": [0, 90, 0]}, {"t": 20, "position": [400, 30, 0]}]}
/// with rotations in Euler degrees like every rotation of a scene file. "length" defaults to the last
/// key's time, "loop" to false; a key needs "t" and a "position", a "rotation" or both.
struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<PositionKey> positionKeys;
  std::vector<RotationKey> rotationKeys;
};

/// Plays named clips on its object's local transform, on the game clock (scaled by `speed`), so it
/// stops while the game is paused. Playing or cross-fading to the clip that is already playing changes
/// nothing, so callers may ask for it every frame; a clip that has ended starts again from its
/// beginning. A clip that does not loop holds its last pose when it ends.
class AnimationPlayer : public Component {
 public:
  std::vector<AnimationClip> clips;
  float speed = 1;

  void OnUpdate() override;

  /// Plays clip `name` from its start, at once.
  void Play(const std::string& name);
  /// Plays clip `name` from its start, blending from the pose the object has now over `seconds` of
  /// game time.
  void CrossFade(const std::string& name, float seconds);
  /// Stops playing; the object keeps its current pose.
  void Stop();
  /// Whether clip `name` is the one playing.
  bool IsPlaying(std::string_view name) const;
  /// Whether any clip is playing.
  bool IsPlaying() const { return Playing() != nullptr; }
  /// Name of the clip playing, empty when none.
  std::string_view PlayingClip() const;
  /// Seconds into the current clip.
  float ClipTime() const { return time_; }
  /// The clip called `name`, or null.
  const AnimationClip* FindClip(std::string_view name) const;

 private:
  const AnimationClip* Playing() const;
  void Start(const std::string& name, float fadeSeconds);
  void ApplyPose(const AnimationClip& clip);

  size_t current_ = 0;
  bool playing_ = false;
  float time_ = 0;
  float fadeSeconds_ = 0;  // 0 when not blending
  float fadeElapsed_ = 0;
  Vec3 fadeFromPosition_{0};
  Quat fadeFromRotation_{1, 0, 0, 0};
};

// Scene-file reading of clips. Declared here, ahead of Reflect.h's templates, which see only the
// overloads declared before them: include this header before Reflect.h where the player is registered.
namespace codec {
/// One clip, checked: name, times in order and within the length, at least one value per key.
bool Read(AnimationClip& out, const nlohmann::json& j, LoadContext& ctx);
/// A list of clips with distinct names; errors name the clip and key ("clips[1].keys[0].position").
bool Read(std::vector<AnimationClip>& out, const nlohmann::json& j, LoadContext& ctx);
/// A clip as the scenario runner shows it: its name.
Value Show(const AnimationClip& clip);
}  // namespace codec

}  // namespace eng
