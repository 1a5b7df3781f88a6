#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// The application around the game: web addresses, quitting, platform, screen size and resolution.
class Application {
 public:
  /// Opens a web address with the backend's opener. Only http, https and store addresses are
  /// accepted; anything else is refused with an error line. Returns whether it was handed on.
  static bool OpenURL(std::string_view url);
  /// True when `url` has an accepted scheme and no control characters.
  static bool IsOpenableURL(std::string_view url);
  /// The backend's way of opening an address (headless: log it; desktop: start the browser).
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  /// The last address handed to the opener (tests and the runner check it).
  static const std::string& LastOpenedURL();

  /// Asks the application to quit; quit events go out at the end of the frame.
  static void Quit();
  static bool QuitRequested();
  static bool QuitSent();
  static void MarkQuitSent();

  /// "desktop", "android" or "ios".
  static const std::string& Platform();
  static void SetPlatform(std::string platform);
  static bool NeverSleep();
  static void SetNeverSleep(bool neverSleep);

  /// Screen size in pixels, set by the backend.
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);
  /// A replay's screen: the size its recording was made at, which the desktop backend then keeps (its
  /// window takes that size) instead of setting its own (until the next engine).
  static void FixScreenSize(int width, int height);
  static bool ScreenFixed();
  /// The resolution the game asks for: the size its interface is laid out for. The desktop client
  /// draws at the window's real size and lays the interface out against this reference.
  static void SetResolution(int width, int height, bool fullscreen);
  static int RequestedWidth();
  static int RequestedHeight();
  static bool RequestedFullscreen();

  /// Back to start-up state (a new engine).
  static void Reset();
};

}  // namespace eng
