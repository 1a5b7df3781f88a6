#pragma once

#include <optional>

#include "app/client/ClientOptions.h"

namespace state {
struct Setting;
}

namespace client {

/// The display settings the client follows: the saved ones, except where this run's command line
/// chose (--fullscreen, --world-scale, --fps), which holds until the player changes that setting.
class DisplaySettings {
 public:
  explicit DisplaySettings(const ClientOptions& options);

  bool Fullscreen();
  /// Fraction of the window's size; 0 lets the client pick for the graphics driver.
  float WorldScale();
  /// Frames per second at most; 0 for the display's own rate.
  int FrameRateCap();
  bool FrameTimes();

  /// The player changed a setting with a key (F11, F3): saved, and it ends the command line's choice.
  void SetFullscreen(bool on);
  void SetFrameTimes(bool on);

 private:
  struct Followed {
    const state::Setting* setting;
    std::optional<int> commandLine;
    int lastStored = 0;

    explicit Followed(const state::Setting& s, std::optional<int> chosen);
    int Value();
    void Set(int value);
  };

  Followed fullscreen_;
  Followed worldScale_;
  Followed frameRateCap_;
  Followed frameTimes_;
};

}  // namespace client
