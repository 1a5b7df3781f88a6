// First, ahead of Reflect.h: the clip codecs must be declared before Reflect's templates.
#include "platform/engine/AnimationPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(AnimationPlayer, 0) {
  t.Field("clips", &AnimationPlayer::clips);
  t.Field("speed", &AnimationPlayer::speed);
  t.Property("playing", [](const AnimationPlayer& a) { return std::string(a.PlayingClip()); });
  t.Property("time", [](const AnimationPlayer& a) { return a.ClipTime(); });
  t.Op("Play", &AnimationPlayer::Play);
  t.Op("Stop", &AnimationPlayer::Stop);
}

namespace {

// The value of a track at `t`: the two keys around it mixed, the end keys held outside them.
template <class Key, class Mix>
auto Sample(const std::vector<Key>& keys, float t, Mix mix) {
  // The list must hold at least one key, which ApplyPose checks before calling. Between keys at 0
  // and 2 s, t = 0.5 mixes their values with weight 0.25.
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    // Here keys[i - 1].time <= t, so the span is above 0; keys at the same time make a jump.
    if (t < keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      return mix(a.value, b.value, (t - a.time) / (b.time - a.time));
    }
  }
  return keys.back().value;
}

Vec3 MixPosition(const Vec3& a, const Vec3& b, float w) { return glm::mix(a, b, w); }
Quat MixRotation(const Quat& a, const Quat& b, float w) { return glm::slerp(a, b, w); }

}  // namespace

// Moves the clip's time on, settles looping or ending, then the fade, and poses the transform
// last, so the frame in which a clip ends still shows its end pose.
void AnimationPlayer::OnUpdate() {
  const AnimationClip* clip = Playing();
  if (!clip) return;
  const float dt = static_cast<float>(Time::DeltaTime());
  time_ += dt * speed;
  if (clip->loop && clip->length > 0) {
    // fmod keeps the sign, so running backwards needs the length added: at 0.5 s of a 2 s clip, a
    // step of -0.75 gives -0.25, then 1.75.
    time_ = std::fmod(time_, clip->length);
    if (time_ < 0) time_ += clip->length;
  } else if (time_ >= clip->length || time_ < 0) {
    // Clearing the fade gives the end pose full weight even if the fade was not over; no later
    // update could finish it, since OnUpdate returns early once nothing plays.
    time_ = std::clamp(time_, 0.f, clip->length);
    playing_ = false;
    fadeSeconds_ = 0;
  }
  if (fadeSeconds_ > 0) {
    // The fade runs on frame time, not scaled by speed.
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeSeconds_) fadeSeconds_ = 0;
  }
  ApplyPose(*clip);
}

void AnimationPlayer::Play(const std::string& name) { Start(name, 0); }

void AnimationPlayer::CrossFade(const std::string& name, float seconds) { Start(name, seconds); }

void AnimationPlayer::Stop() {
  playing_ = false;
  fadeSeconds_ = 0;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
  const AnimationClip* clip = Playing();
  return clip && clip->name == name;
}

std::string_view AnimationPlayer::PlayingClip() const {
  const AnimationClip* clip = Playing();
  return clip ? std::string_view(clip->name) : std::string_view();
}

const AnimationClip* AnimationPlayer::FindClip(std::string_view name) const {
  for (const AnimationClip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

const AnimationClip* AnimationPlayer::Playing() const {
  // The clip is kept as an index, so it does not dangle when the list reallocates; an index past
  // the end of a shortened list counts as not playing.
  return playing_ && current_ < clips.size() ? &clips[current_] : nullptr;
}

void AnimationPlayer::Start(const std::string& name, float fadeSeconds) {
  const AnimationClip* clip = FindClip(name);
  if (!clip) {
    Log::Error("AnimationPlayer on \"" + Object().Path() + "\": no clip \"" + name + "\"");
    return;
  }
  // Asking again for the clip that is playing neither restarts it nor changes its fade; a clip
  // that has ended starts over.
  if (IsPlaying(name)) return;
  // The fade starts from the pose the transform has now, so it must be taken before ApplyPose
  // writes over it. A fade cut short by another goes on from the mixed pose without a jump.
  fadeFromPosition_ = transform().localPosition;
  fadeFromRotation_ = transform().localRotation;
  current_ = static_cast<size_t>(clip - clips.data());
  playing_ = true;
  time_ = 0;
  fadeSeconds_ = std::max(0.f, fadeSeconds);
  fadeElapsed_ = 0;
  ApplyPose(*clip);
}

void AnimationPlayer::ApplyPose(const AnimationClip& clip) {
  // 0.1 s into a 0.5 s fade the weight is 0.2; with no fade it is 1 and the starting pose drops
  // out. A track without keys leaves its part of the transform alone.
  const float w = fadeSeconds_ > 0 ? std::min(1.f, fadeElapsed_ / fadeSeconds_) : 1.f;
  Transform& tr = transform();
  if (!clip.positionKeys.empty())
    tr.localPosition = MixPosition(fadeFromPosition_, Sample(clip.positionKeys, time_, MixPosition), w);
  if (!clip.rotationKeys.empty())
    tr.localRotation = MixRotation(fadeFromRotation_, Sample(clip.rotationKeys, time_, MixRotation), w);
}

namespace codec {
namespace {

using json = nlohmann::json;

// Runs `read` with errors pointing at `part` of the field being read ("clips[1].keys[0].position").
template <class F>
bool ReadPart(LoadContext& ctx, const std::string& part, F read) {
  // The path is put back whether or not the read succeeds, so errors in the next part do not carry
  // this one's name; nested calls build up the full path.
  const std::string field = ctx.field;
  ctx.field += part;
  const bool ok = read();
  ctx.field = field;
  return ok;
}

bool OnlyKeys(const json& j, std::initializer_list<const char*> allowed, const char* what, LoadContext& ctx) {
  // A misspelt optional key, such as "lop" for "loop", would otherwise be ignored without a word.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; })) {
      ctx.Error("unknown key \"" + it.key() + "\" in " + what);
      return false;
    }
  return true;
}

// Adds a key to the position track, the rotation track or both. The earliest time allowed is that
// of the key before, or 0 for the first, so negative times are refused; an equal time is accepted
// and can make a jump in Sample. A failure may leave a position key behind, which does not matter
// because Read then drops the whole clip.
bool ReadKey(AnimationClip& clip, const json& j, float earliest, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a key {\"t\": seconds, \"position\": [x, y, z], \"rotation\": [x, y, z]}");
    return false;
  }
  if (!OnlyKeys(j, {"t", "position", "rotation"}, "a key", ctx)) return false;
  float t = 0;
  if (!j.contains("t")) {
    ctx.Error("a key needs a time \"t\"");
    return false;
  }
  if (!ReadPart(ctx, ".t", [&] { return Read(t, j["t"], ctx); })) return false;
  if (t < earliest) {
    ReadPart(ctx, ".t", [&] {
      ctx.Error(fmt::format("time {} comes before the key ahead of it ({}); keys go in time order", t, earliest));
      return false;
    });
    return false;
  }
  if (!j.contains("position") && !j.contains("rotation")) {
    ctx.Error("a key needs a \"position\", a \"rotation\" or both");
    return false;
  }
  if (j.contains("position")) {
    PositionKey key{t, Vec3(0)};
    if (!ReadPart(ctx, ".position", [&] { return Read(key.value, j["position"], ctx); })) return false;
    clip.positionKeys.push_back(key);
  }
  if (j.contains("rotation")) {
    RotationKey key{t, Quat(1, 0, 0, 0)};
    if (!ReadPart(ctx, ".rotation", [&] { return Read(key.value, j["rotation"], ctx); })) return false;
    clip.rotationKeys.push_back(key);
  }
  return true;
}

}  // namespace

bool Read(AnimationClip& out, const json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a clip {\"name\": ..., \"length\": seconds, \"loop\": false, \"keys\": [...]}");
    return false;
  }
  if (!OnlyKeys(j, {"name", "length", "loop", "keys"}, "a clip", ctx)) return false;
  // Filled aside and moved out at the end, so a failed read leaves the caller's clip as it was.
  AnimationClip clip;
  if (!j.contains("name") || !ReadPart(ctx, ".name", [&] { return Read(clip.name, j["name"], ctx); })) {
    if (!j.contains("name")) ctx.Error("a clip needs a \"name\"");
    return false;
  }
  if (clip.name.empty()) {
    ctx.Error("a clip needs a name that is not empty");
    return false;
  }
  if (j.contains("loop") && !ReadPart(ctx, ".loop", [&] { return Read(clip.loop, j["loop"], ctx); })) return false;
  const bool hasLength = j.contains("length");
  if (hasLength && !ReadPart(ctx, ".length", [&] {
        if (!Read(clip.length, j["length"], ctx)) return false;
        if (clip.length >= 0) return true;
        ctx.Error("a clip's length cannot be below 0");
        return false;
      }))
    return false;
  const json* keys = j.contains("keys") ? &j["keys"] : nullptr;
  if (!keys || !keys->is_array() || keys->empty()) {
    ctx.Error("clip \"" + clip.name + "\" needs a list of \"keys\"");
    return false;
  }
  float last = 0;
  for (size_t k = 0; k < keys->size(); ++k) {
    if (!ReadPart(ctx, ".keys[" + std::to_string(k) + "]", [&] { return ReadKey(clip, (*keys)[k], last, ctx); }))
      return false;
    // Both tracks share one time order: after a position at 1 s and a rotation at 2 s, a position
    // at 1.5 s is refused although its own track would allow it.
    last = std::max(clip.positionKeys.empty() ? 0.f : clip.positionKeys.back().time,
                    clip.rotationKeys.empty() ? 0.f : clip.rotationKeys.back().time);
  }
  // Without a length the clip ends at its last key; a longer length holds the last pose until it
  // is over.
  if (!hasLength) clip.length = last;
  if (last > clip.length) {
    ctx.Error(fmt::format("clip \"{}\" has a key at {} s, past its length of {} s", clip.name, last, clip.length));
    return false;
  }
  // A lone key at 0 and no length give length 0, which leaves OnUpdate nothing to wrap around.
  if (clip.loop && clip.length <= 0) {
    ctx.Error("clip \"" + clip.name + "\" loops, so it needs a length above 0");
    return false;
  }
  out = std::move(clip);
  return true;
}

bool Read(std::vector<AnimationClip>& out, const json& j, LoadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list of clips");
    return false;
  }
  std::vector<AnimationClip> clips(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const bool ok = ReadPart(ctx, "[" + std::to_string(i) + "]", [&] {
      if (!Read(clips[i], j[i], ctx)) return false;
      // FindClip returns the first match, so a second clip of the same name could not be reached
      // by name.
      for (size_t k = 0; k < i; ++k)
        if (clips[k].name == clips[i].name) {
          ctx.Error("a second clip called \"" + clips[i].name + "\"");
          return false;
        }
      return true;
    });
    if (!ok) return false;
  }
  out = std::move(clips);
  return true;
}

Value Show(const AnimationClip& clip) { return clip.name; }

}  // namespace codec
}  // namespace eng
