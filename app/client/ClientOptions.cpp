/*
 * Turns the command line into a ClientOptions and works out the default per-user paths. Parse lets
 * CLI11 write the options straight into the caller's struct, except --window, whose one string
 * fills two fields and is taken apart by hand afterwards. An empty result means the program goes
 * on, an exit code that it stops; after a bad --window `out` already holds the other options.
 */
#include "app/client/ClientOptions.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

namespace client {
namespace {

// A variable that is set but empty counts as unset. With neither XDG_DATA_HOME nor HOME the path
// is relative to the working directory: ./.local/share/sniper.
std::string DataDir() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data) return std::string(data) + "/sniper";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/sniper";
}

}  // namespace

std::string ClientOptions::DefaultStorePath() { return DataDir() + "/progress.db"; }

std::string ClientOptions::DefaultSoundCache() { return DataDir() + "/sounds"; }

std::optional<int> ClientOptions::Parse(int argc, char** argv, ClientOptions& out) {
  CLI::App app{"sniper: the first-person sniper mission game. Controls: docs/controls.md"};
  std::string window;
  app.add_option("--scene", out.scene, "Scene to open, by name or build index (default: the first one)");
  app.add_option("--store", out.storePath, "Saved progress file (default: " + DefaultStorePath() + ")");
  app.add_option("--window", window, "Window size, WIDTHxHEIGHT (default 1024x576)");
  app.add_flag("--fullscreen", out.fullscreen, "Start in fullscreen (F11 switches)");
  app.add_option("--script", out.script, "Play a sniper-sim scenario script in the window");
  app.add_option("--screenshot", out.screenshot, "Write a PNG of the frame at --at seconds, then quit");
  app.add_option("--at", out.at, "Seconds on the game's real clock for --screenshot")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--quit-after", out.quitAfter, "Quit after this many seconds")->check(CLI::NonNegativeNumber);
  // The range is checked only on a value that is given, so the struct's 0 (pick for the driver)
  // survives when the option is absent, although it lies outside the range.
  app.add_option("--world-scale", out.worldScale,
                 "World resolution as a fraction of the window's, 0.25 to 1 (default: 1 on graphics hardware, "
                 "0.5 on a software rasteriser); the interface stays full size")
      ->check(CLI::Range(0.25f, 1.0f));
  app.add_flag("--fps", out.fps, "Show frame times and draw calls (F3 switches)");
  app.add_option("--content", out.contentDir, "Content directory (scenes/, templates/, audio/, sprites/)")
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here too, as a ParseError; exit prints the help or the error and returns the
    // matching code, 0 for help.
    return app.exit(e);
  }
  if (!window.empty()) {
    const size_t x = window.find_first_of("xX");
    // Five digits at most, so std::stoi cannot overflow; anything else becomes 0 and fails the
    // minimum below. "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for the
    // height, which is 0.
    const auto number = [](const std::string& s) {
      return !s.empty() && s.size() <= 5 && s.find_first_not_of("0123456789") == std::string::npos ? std::stoi(s) : 0;
    };
    const int width = x == std::string::npos ? 0 : number(window.substr(0, x));
    const int height = x == std::string::npos ? 0 : number(window.substr(x + 1));
    if (width < 16 || height < 16) {
      std::cerr << "--window: expected WIDTHxHEIGHT such as 1280x720, not \"" << window << "\"\n";
      return 2;
    }
    out.windowWidth = width;
    out.windowHeight = height;
  }
  return std::nullopt;
}

}  // namespace client
