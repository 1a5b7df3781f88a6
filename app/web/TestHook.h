#pragma once

namespace client {
class ClientApp;
}

namespace web {

/// What the page's tests may read of the running game, as JSON text, from JavaScript
/// (Module.ccall): nothing here changes the game. Points are where a finger would land on the page
/// (CSS pixels from the canvas's top-left corner).
class TestHook {
 public:
  /// The game the readings come from (none: every reading is null).
  static void Attach(client::ClientApp* app);

  /// {"scene", "frame", "timeScale", "realTime", "mouseLook": whether the mouse looks around now,
  ///  "ad": the full-screen ad's format or "",
  ///  "adButton": where its close or skip button is, or null}
  static const char* Status();
  /// The object at `path` (inactive ones too), or null: {"active", "position": in the world,
  /// "reach": where a touch reaches it
  /// as a control, or null, "text": its Text's text, or null, "aim": [heading, tilt] the player's
  /// look must still turn (degrees) to look straight at it, or null}.
  static const char* Object(const char* path);
  /// Every saved key with its value.
  static const char* Store();
};

}  // namespace web
