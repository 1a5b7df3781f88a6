#pragma once

#include <optional>
#include <string>

namespace client {

/// How the desktop client was asked to run (its command line).
struct ClientOptions {
  /// Scene to open, by name or build index; empty opens the first scene of the build list.
  std::string scene;
  /// Saved progress store file; empty uses DefaultStorePath().
  std::string storePath;
  int windowWidth = 1024;
  int windowHeight = 576;
  bool fullscreen = false;
  /// A sniper-sim script to play in the window.
  std::string script;
  /// Picture of the frame at `at` seconds; the run is then on a fixed 1/60 s step, so it repeats.
  std::string screenshot;
  double at = 1.0;
  /// Quit after this many seconds of the game's real clock; below 0: only when asked (or after the
  /// screenshot when one is asked for).
  double quitAfter = -1;
  /// The world's resolution as a fraction of the window's, 0.25 to 1; 0 picks it for the GL driver
  /// (1 on graphics hardware, 0.5 on a software rasteriser).
  float worldScale = 0;
  /// Show frame times and draw calls.
  bool fps = false;
  std::string contentDir = SNIPER_CONTENT_DIR;
  /// Where the made-up sounds are kept between runs; empty uses DefaultSoundCache().
  std::string soundCacheDir;

  /// Reads the command line into `out`; returns an exit code when the program should stop at once
  /// (--help, a bad option).
  static std::optional<int> Parse(int argc, char** argv, ClientOptions& out);
  /// $XDG_DATA_HOME/sniper/progress.db, or ~/.local/share/sniper/progress.db.
  static std::string DefaultStorePath();
  /// The sounds folder beside the default store: $XDG_DATA_HOME/sniper/sounds, or
  /// ~/.local/share/sniper/sounds.
  static std::string DefaultSoundCache();
};

}  // namespace client
