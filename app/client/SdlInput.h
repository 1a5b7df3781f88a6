#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/client/Binding.h"
#include "app/client/KeyBindings.h"
#include "app/client/ScreenView.h"
#include "platform/engine/Math.h"

namespace eng {
class Engine;
}

namespace client {

class AdOverlayView;

/// Turns the desktop's input into the game's: the mouse is finger 0 while its left button is down,
/// real touches are fingers too, and keys and game-pad buttons press the on-screen controls they stand
/// for (or their virtual buttons when no such control is shown) and the engine's named buttons.
/// During play (a player in the scene, time running) the mouse looks around instead: it holds the
/// look pad with a finger of its own and moves it, left click fires and right click zooms; Esc, a
/// pause, a panel that stops time or Tab gives the pointer back. A real finger on the screen hands the
/// look pad to the fingers: the mouse looks around again once it is clicked. Touches that come down on an ad go
/// to the ad's overlay, and while a full-screen ad is up the game hears nothing (Esc presses the ad's
/// close or skip button). While the settings screen waits for an input to bind, presses go to it
/// (eng::BackendInput::Press) instead of to their bindings.
class SdlInput {
 public:
  explicit SdlInput(eng::Engine& engine);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// The window's drawing area and its size in mouse units.
  void SetView(const ScreenView& view);
  /// Takes one SDL event; false when it is no input event this class handles.
  bool Handle(const SDL_Event& event);
  /// Once a frame, before the engine's frame: the frame's mouse and pad axes, the look finger, the sticks.
  void BeginFrame(double realDt);
  /// Lets go of everything held.
  void ReleaseAll();
  /// The window gained or lost the keyboard; without it everything held is let go and the mouse
  /// does not look around.
  void SetFocused(bool focused);

  /// The bindings keys, mouse buttons and pad buttons follow from now on.
  void SetBindings(KeyBindings bindings) { bindings_ = std::move(bindings); }
  const KeyBindings& Bindings() const { return bindings_; }

  /// The ad overlay that takes touches landing on it (none: every touch goes to the game).
  void SetAdOverlay(AdOverlayView* ads) { ads_ = ads; }

  /// Whether the mouse may look around during play (Tab switches it).
  void SetMouseLook(bool enabled) { mouseLookEnabled_ = enabled; }
  bool MouseLookEnabled() const { return mouseLookEnabled_; }
  /// Whether the mouse is looking around now.
  bool MouseLooking() const { return looking_; }

 private:
  // What a held key or button did, to be undone when it comes up.
  struct Held {
    int finger = -1;  // a touch on an on-screen control
    eng::Vec2 at{0, 0};
    std::string virtualButton;
    std::vector<std::string> engineButtons;
  };

  void Press(int source, const Binding& binding, const char* alsoEngineButton = nullptr);
  // Whether a waiting binding takes this kind of press now; if so it is handed over.
  bool Captured(int code, bool mouse) const;
  void Release(int source);
  void Tap(Held& held, eng::Vec2 at);
  eng::Vec2 ToScreen(eng::Vec2 windowPoint) const;
  int NewFinger();
  void FreeFinger(int finger);
  void EndMouseFinger();
  void UpdateLook(double dt);
  void StopLooking();
  void UpdatePads();
  void FeedEngineButton(const std::string& name, bool held) const;
  void FeedEngineAxis(const std::string& name, float value) const;
  void AddPad(int deviceIndex);
  void RemovePad(SDL_JoystickID id);
  bool AdCovered() const;
  bool AdTakes(eng::Vec2 at) const;

  AdOverlayView* ads_ = nullptr;
  bool adMouse_ = false;  // the left button came down on an ad
  eng::Vec2 adPressedAt_{0, 0};
  std::map<SDL_FingerID, eng::Vec2> adTouches_;  // fingers that came down on an ad, where they did
  bool covered_ = false;

  eng::Engine& engine_;
  ScreenView view_;
  std::map<int, Held> held_;
  std::set<int> fingers_;
  std::map<SDL_FingerID, int> touches_;
  bool mouseFinger_ = false;
  eng::Vec2 mouseAt_{0, 0};
  eng::Vec2 motion_{0, 0};  // this frame's mouse movement, window units
  float wheel_ = 0;
  bool mouseLookEnabled_ = true;
  bool fingersPlay_ = false;  // a real finger came down after the mouse's last click
  bool focused_ = true;
  bool looking_ = false;
  int lookFinger_ = -1;
  eng::Vec2 lookAt_{0, 0};
  std::vector<SDL_GameController*> pads_;
  bool stickDriven_ = false;
  bool triggerDown_[2] = {false, false};  // left, right
  KeyBindings bindings_;
};

}  // namespace client
