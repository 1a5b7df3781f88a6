#pragma once

#include <string>

namespace eng {

/// A sound the game can play, named like the asset "audio:shot". The length decides when a source
/// that plays it stops; a clip that content does not know is silent and 0 seconds long.
struct AudioClip {
  std::string name;
  /// Sound file under content/audio (empty for a silent clip).
  std::string file;
  /// Seconds of playback at pitch 1.
  double length = 0;
};

}  // namespace eng
