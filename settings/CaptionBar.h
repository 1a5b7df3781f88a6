#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace eng {
class Text;
}

// Captions for the game's important sounds at the bottom of the screen while the "Captions" setting is
// on: each sound of a captioned clip that starts (shots at the player, explosions, the head-shot and
// kill cues) shows its line for a few seconds, as does the music starting or stopping. Sounds of the
// player's own (from sources under "FPS Player") are not captioned.
class CaptionBar : public eng::Component {
 public:
  /// The caption text, and the box around it that is shown while a caption is up.
  eng::Ref<eng::Text> text;
  eng::ObjectRef box;
  /// Captioned clips and the line of each, in the same order.
  std::vector<std::string> clips;
  std::vector<std::string> lines;
  /// Sources under this object are the player's own.
  std::string ownSounds = "FPS Player";
  std::string musicStarts = "[Music starts]";
  std::string musicStops = "[Music stops]";
  /// Real seconds a caption stays up; at most `shownAtOnce` lines show, newest last.
  float seconds = 3;
  int shownAtOnce = 2;

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Add(const std::string& line, double now);
  bool MusicPlaying() const;
  void Show(bool shown) const;

  struct Shown {
    std::string line;
    double until;
  };
  std::deque<Shown> shown_;
  uint64_t seen_ = 0;
  bool musicPlaying_ = false;
};
