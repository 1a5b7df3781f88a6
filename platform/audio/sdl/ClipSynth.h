#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// The game's sounds, made in code: a clip's name picks the kind of sound ("music", "click", "shot",
/// "explosion"/"blast", "headshot", "reload", "coin", "beep", ...); other names get a short soft tone.
/// The result is 16-bit stereo at the given rate, the same every time for the same name.
class ClipSynth {
 public:
  /// The kinds of sound the synthesiser makes.
  enum class Kind { Music, Click, Shot, Explosion, HeadShot, Reload, Empty, Step, Coin, Beep, Engine, Tone };

  /// The kind a clip name asks for.
  static Kind KindOf(const std::string& clipName);
  /// Samples of the clip, interleaved left and right. `length` (seconds) is the clip's length from
  /// content; music fills it with whole bars, loops of machinery fill it exactly, one-shots keep their
  /// own natural length.
  static std::vector<int16_t> Make(const std::string& clipName, double length, int rate);
};

}  // namespace eng
