#pragma once

#include <map>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Template.h"

namespace eng {

/// Every clip the content names, read from content/audio/clips.json:
///   {"clips": {"shot": {"file": "shot.wav", "length": 0.4}, ...}}
/// Clip names and files are plain names inside content/audio, and lengths are 0 to 10 minutes.
/// A name the file does not list becomes a silent clip, with one warning per name.
class AudioClipRegistry {
 public:
  /// The longest clip a clips list may declare, in seconds.
  static constexpr double kMaxLengthSeconds = 600;

  /// Reads the clip list of a content folder (none when the file is absent); bad entries are
  /// reported and skipped.
  void Load(const std::string& contentDir);
  /// The clip of an "audio:name" asset; unknown names and other asset kinds give a silent clip.
  const AudioClip& Get(const AssetId& id);
  /// Whether the content lists a clip of this name.
  bool Has(const std::string& name) const;
  /// Every clip the content lists, by name.
  const std::map<std::string, AudioClip, std::less<>>& Listed() const { return clips_; }

 private:
  std::string file_;
  std::map<std::string, AudioClip, std::less<>> clips_;
  std::map<std::string, AudioClip, std::less<>> silent_;
};

}  // namespace eng
