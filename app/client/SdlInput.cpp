/*
 * Translates SDL events and pad state into touches, named buttons and axes on eng::BackendInput.
 * Handle takes events as they come: a press goes to a full-screen ad, else to a waiting binding,
 * else through Press, which records in held_ what it did so that Release can undo it. BeginFrame
 * then runs once before the engine's frame: it spends the mouse movement Handle gathered, drives
 * the look finger and polls the pads, whose triggers and left stick use the same Press and
 * Release. Finger ids come from one pool, fingers_, shared by pressed controls, real touches and
 * the look finger.
 */
#include "app/client/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "app/client/AdOverlayView.h"
#include "app/client/OnScreenControls.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/input/BackendInput.h"
#include "platform/input/InputCode.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchStick.h"
#include "platform/shooter/PlayerInputState.h"

namespace client {
namespace {

// Sources of held input: keys by scancode, then mouse buttons, pad buttons, pad triggers, pad stick
// directions (when there is no on-screen stick to move).
constexpr int kMouseSource = 600, kPadButtonSource = 700, kTriggerSource = 800, kStickSource = 900;
constexpr int kMouseFinger = 0;
constexpr char kLookPad[] = "RightTouchPad";
// Scale of the per-frame mouse axes: a tenth per pixel (or per wheel notch).
constexpr float kMouseAxisScale = 0.1f;
// Game-pad sticks: hardware dead zone, and how fast the right stick moves the look finger.
constexpr float kPadDeadZone = 0.15f;
constexpr float kPadLookPixelsPerSecond = 900;

// SDL axes run from -32768 to 32767, so the lowest value divides to just under -1 and needs the
// clamp.
float PadAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, -1.0f, 1.0f);
}

// Rescales what lies beyond the dead zone to 0..1, so movement starts from zero at its edge
// instead of jumping to 0.15: a length of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. A push longer
// than 1 is cut to 1, and a centred stick returns before the division by its length.
eng::Vec2 DeadZone(eng::Vec2 v) {
  const float length = glm::length(v);
  if (length < kPadDeadZone) return {0, 0};
  return v / length * std::min(1.0f, (length - kPadDeadZone) / (1 - kPadDeadZone));
}

}  // namespace

SdlInput::SdlInput(eng::Engine& engine) : engine_(engine) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    for (int i = 0; i < SDL_NumJoysticks(); ++i) AddPad(i);
}

SdlInput::~SdlInput() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (looking_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

void SdlInput::SetView(const ScreenView& view) { view_ = view; }

eng::Vec2 SdlInput::ToScreen(eng::Vec2 windowPoint) const { return view_.ToScreen(windowPoint); }

// Hands out the lowest free id from 1 up (0 is the mouse's): with 1 and 3 in use it gives 2. The
// id stays taken until FreeFinger, so whoever ends or cancels the touch has to free it too.
int SdlInput::NewFinger() {
  int id = 1;
  while (fingers_.contains(id)) ++id;
  fingers_.insert(id);
  return id;
}

void SdlInput::FreeFinger(int finger) { fingers_.erase(finger); }

bool SdlInput::AdCovered() const { return ads_ && ads_->FullScreen(); }

bool SdlInput::AdTakes(eng::Vec2 at) const { return ads_ && ads_->Covers(at); }

void SdlInput::FeedEngineButton(const std::string& name, bool held) const {
  const eng::InputSystem* input = eng::InputSystem::Current();
  if (!name.empty() && input && input->HasButton(name)) eng::BackendInput::EngineButton(name, held);
}

void SdlInput::FeedEngineAxis(const std::string& name, float value) const {
  const eng::InputSystem* input = eng::InputSystem::Current();
  if (input && input->HasAxis(name)) eng::BackendInput::EngineAxis(name, value);
}

// The point is kept because Release lifts the finger where it went down, even if the control has
// moved or closed since.
void SdlInput::Tap(Held& held, eng::Vec2 at) {
  held.finger = NewFinger();
  held.at = at;
  eng::BackendInput::Touch(held.finger, at, eng::TouchPhase::Began);
}

// True means the press is used up and the caller must not act on its binding. Mouse buttons are
// handed over only when all presses are wanted; otherwise they go on working as usual.
bool SdlInput::Captured(int code, bool mouse) const {
  const eng::InputSystem* input = eng::InputSystem::Current();
  const eng::InputSystem::PressWanted wanted = input ? input->WantedPresses() : eng::InputSystem::PressWanted::None;
  if (wanted == eng::InputSystem::PressWanted::None || (mouse && wanted != eng::InputSystem::PressWanted::All))
    return false;
  // A key without a name (none the game knows) cannot be bound, and does nothing else meanwhile.
  if (!eng::InputCode::Name(code).empty()) eng::BackendInput::Press(code);
  return true;
}

// Does what the binding says and files it under `source`. The entry is stored even when no control
// was found, so a held source does nothing more until Release, and UpdatePads can call this frame
// after frame.
void SdlInput::Press(int source, const Binding& binding, const char* alsoEngineButton) {
  if (held_.contains(source)) return;  // key repeat
  Held held;
  switch (binding.kind) {
    case Binding::Kind::Control:
      if (auto at = OnScreenControls::ForVirtualButton(engine_, binding.name)) {
        Tap(held, *at);
      } else {
        held.virtualButton = binding.name;
        eng::BackendInput::VirtualButton(binding.name, true);
      }
      break;
    case Binding::Kind::EngineButton:
      held.engineButtons.push_back(binding.name);
      break;
    case Binding::Kind::Operation:
      for (const std::string& op : binding.operations)
        if (auto at = OnScreenControls::ForOperation(engine_, op)) {
          // The first operation with a reachable button wins; going on would overwrite held.finger
          // and leave the first touch down.
          Tap(held, *at);
          break;
        }
      break;
  }
  if (!binding.engineButton.empty()) held.engineButtons.push_back(binding.engineButton);
  if (alsoEngineButton) held.engineButtons.emplace_back(alsoEngineButton);
  for (const std::string& name : held.engineButtons) FeedEngineButton(name, true);
  held_[source] = std::move(held);
}

// Undoes what the entry recorded rather than what the binding says now, so bindings changed while
// a key is down leave nothing stuck. A source that is not held is ignored, which lets callers
// release without asking.
void SdlInput::Release(int source) {
  const auto it = held_.find(source);
  if (it == held_.end()) return;
  const Held& held = it->second;
  if (held.finger >= 0) {
    eng::BackendInput::Touch(held.finger, held.at, eng::TouchPhase::Ended);
    FreeFinger(held.finger);
  }
  if (!held.virtualButton.empty()) eng::BackendInput::VirtualButton(held.virtualButton, false);
  for (const std::string& name : held.engineButtons) FeedEngineButton(name, false);
  held_.erase(it);
}

void SdlInput::EndMouseFinger() {
  if (!mouseFinger_) return;
  eng::BackendInput::Touch(kMouseFinger, mouseAt_, eng::TouchPhase::Ended);
  mouseFinger_ = false;
}

void SdlInput::SetFocused(bool focused) {
  focused_ = focused;
  if (!focused) ReleaseAll();
}

// Release erases the entry it undoes, which ends the first loop. Real touches are cancelled, not
// ended, as the fingers have not lifted.
void SdlInput::ReleaseAll() {
  while (!held_.empty()) Release(held_.begin()->first);
  EndMouseFinger();
  for (const auto& [sdlId, finger] : touches_) {
    eng::BackendInput::Touch(finger, {0, 0}, eng::TouchPhase::Canceled);
    FreeFinger(finger);
  }
  touches_.clear();
  StopLooking();
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.repeat) return true;
      if (AdCovered()) {
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) ads_->Back();
        return true;
      }
      if (Captured(e.key.keysym.scancode, false)) return true;
      if (const Binding* b = bindings_.ForKey(e.key.keysym.scancode)) Press(e.key.keysym.scancode, *b);
      return true;
    case SDL_KEYUP:
      Release(e.key.keysym.scancode);
      return true;

    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is reported as a finger
      fingersPlay_ = false;
      // While the mouse looks around there is no pointer to aim at a smaller ad, so only a
      // full-screen one takes the press then. Under a full-screen ad the other buttons are
      // swallowed without starting an ad press.
      if (AdCovered() || (!looking_ && e.button.button == SDL_BUTTON_LEFT &&
                          AdTakes(ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})))) {
        if (e.button.button == SDL_BUTTON_LEFT) {
          adMouse_ = true;
          adPressedAt_ = ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        }
        return true;
      }
      if (Captured(eng::InputCode::kMouse + e.button.button, true)) return true;
      // The left button is finger 0 unless the mouse looks around; the others act as bound.
      if (e.button.button != SDL_BUTTON_LEFT || looking_) {
        if (const Binding* b = bindings_.ForMouseButton(e.button.button)) Press(kMouseSource + e.button.button, *b);
      } else {
        mouseAt_ = ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        mouseFinger_ = true;
        eng::BackendInput::Touch(kMouseFinger, mouseAt_, eng::TouchPhase::Began);
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      // The button-up belongs to whoever got the button-down: the ad receives both points, even if
      // the pointer has left it.
      if (e.button.button == SDL_BUTTON_LEFT && adMouse_) {
        adMouse_ = false;
        if (ads_) ads_->Release(adPressedAt_, ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        return true;
      }
      // Does nothing when the left button went down as finger 0, since no source was recorded
      // then. Both ways are tried because looking may have begun or ended while the button was
      // down.
      Release(kMouseSource + e.button.button);
      if (e.button.button == SDL_BUTTON_LEFT && mouseFinger_) {
        mouseAt_ = ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        EndMouseFinger();
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      motion_ += eng::Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      if (mouseFinger_ && !looking_) {
        mouseAt_ = ToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        eng::BackendInput::Touch(kMouseFinger, mouseAt_, eng::TouchPhase::Moved);
      }
      return true;
    case SDL_MOUSEWHEEL:
      wheel_ += e.wheel.preciseY;
      return true;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.type == SDL_FINGERDOWN) fingersPlay_ = true;
      // SDL gives finger positions as fractions of the window, so they become window units first:
      // 0.5 across an 800-unit window is 400.
      const eng::Vec2 at =
          ToScreen({e.tfinger.x * static_cast<float>(view_.window.x), e.tfinger.y * static_cast<float>(view_.window.y)});
      // A finger that came down on an ad stays the ad's until it lifts, even when it slides off;
      // its moves are swallowed.
      if (const auto ad = adTouches_.find(e.tfinger.fingerId); ad != adTouches_.end()) {
        if (e.type == SDL_FINGERUP) {
          if (ads_) ads_->Release(ad->second, at);
          adTouches_.erase(ad);
        }
        return true;
      }
      if (e.type == SDL_FINGERDOWN && AdTakes(at)) {
        adTouches_[e.tfinger.fingerId] = at;
        return true;
      }
      if (e.type == SDL_FINGERDOWN) {
        const int finger = NewFinger();
        touches_[e.tfinger.fingerId] = finger;
        eng::BackendInput::Touch(finger, at, eng::TouchPhase::Began);
        return true;
      }
      const auto it = touches_.find(e.tfinger.fingerId);
      // Fingers cancelled by ReleaseAll may still be on the glass and sending events; those are
      // dropped here.
      if (it == touches_.end()) return true;
      if (e.type == SDL_FINGERMOTION) {
        eng::BackendInput::Touch(it->second, at, eng::TouchPhase::Moved);
      } else {
        eng::BackendInput::Touch(it->second, at, eng::TouchPhase::Ended);
        FreeFinger(it->second);
        touches_.erase(it);
      }
      return true;
    }

    case SDL_CONTROLLERDEVICEADDED:
      // SDL puts a device index in `which` here, but an instance id in the removal event below.
      AddPad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemovePad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (AdCovered()) {
        const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
        if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK ||
            button == SDL_CONTROLLER_BUTTON_START)
          ads_->Back();
        return true;
      }
      if (Captured(eng::InputCode::kPad + e.cbutton.button, false)) return true;
      // Pad A is also OK on the settings screen, whatever the player bound to it.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        // This binding has no name to press, and FeedEngineButton drops empty names, so just
        // "Submit" goes out.
        static const Binding unbound{Binding::Kind::EngineButton, {}, {}, {}};
        const Binding* b = bindings_.ForPadButton(SDL_CONTROLLER_BUTTON_A);
        Press(kPadButtonSource + e.cbutton.button, b ? *b : unbound, "Submit");
      } else if (const Binding* b = bindings_.ForPadButton(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
        Press(kPadButtonSource + e.cbutton.button, *b);
      }
      return true;
    case SDL_CONTROLLERBUTTONUP:
      Release(kPadButtonSource + e.cbutton.button);
      return true;
    default:
      return false;
  }
}

void SdlInput::BeginFrame(double realDt) {
  // A full-screen ad takes the screen: whatever the player held is let go.
  const bool covered = AdCovered();
  if (covered && !covered_) {
    // Cancelled before ReleaseAll, whose EndMouseFinger would otherwise report an ordinary end of
    // the touch.
    if (mouseFinger_) eng::BackendInput::Touch(kMouseFinger, mouseAt_, eng::TouchPhase::Canceled);
    mouseFinger_ = false;  // a press under the ad is no click
    ReleaseAll();
  }
  covered_ = covered;
  UpdateLook(realDt);
  UpdatePads();
  // Per-frame deltas are fed every frame, 0 included.
  FeedEngineAxis("Mouse X", motion_.x * kMouseAxisScale);
  // SDL counts y downwards and the axis upwards, hence the sign: 20 units down give -20 * 0.1 =
  // -2.
  FeedEngineAxis("Mouse Y", -motion_.y * kMouseAxisScale);
  FeedEngineAxis("Mouse Scroll Wheel", wheel_ * kMouseAxisScale);
  motion_ = {0, 0};
  wheel_ = 0;
}

// The look pad follows one finger that touched it in the frame it was first held, so the mouse's look
// finger goes down in the same frame as the pad's press, on the pad when it shows.
void SdlInput::UpdateLook(double dt) {
  const bool play =
      !covered_ && engine_.FindComponent<eng::PlayerInputState>() != nullptr && eng::Time::TimeScale() > 0;
  // The look pad follows the first finger on it: while the mouse's finger holds it, a real one would
  // turn nothing (a phone's page, a touch screen beside a mouse).
  const bool want = mouseLookEnabled_ && focused_ && play && !fingersPlay_;
  // Asked again each frame, so a pause, lost focus, an ad or a real finger ends looking here
  // without an event of its own.
  if (!want) {
    StopLooking();
    return;
  }
  if (!looking_) {
    // A left button held as finger 0 is lifted first, or the mouse would have two fingers down at
    // once.
    EndMouseFinger();
    const eng::Vec2 screen(view_.drawable);
    std::optional<eng::Vec2> start = OnScreenControls::ForVirtualButton(engine_, kLookPad);
    if (!start) start = OnScreenControls::FreeSpot(screen);
    if (!start) return;
    SDL_SetRelativeMouseMode(SDL_TRUE);
    eng::BackendInput::VirtualButton(kLookPad, true);
    lookFinger_ = NewFinger();
    lookAt_ = *start;
    eng::BackendInput::Touch(lookFinger_, lookAt_, eng::TouchPhase::Began);
    looking_ = true;
    return;
  }
  eng::Vec2 step = view_.ToLayoutDelta(motion_);
  for (SDL_GameController* pad : pads_) {
    const eng::Vec2 stick =
        DeadZone({PadAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX), PadAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY)});
    // SDL's stick y is positive downwards. Scaling by the time step keeps the speed the same at
    // any frame rate: full tilt for 1/60 s moves 900 / 60 = 15.
    step += eng::Vec2(stick.x, -stick.y) * kPadLookPixelsPerSecond * static_cast<float>(dt);
  }
  if (step != eng::Vec2(0, 0)) {
    lookAt_ += step;
    eng::BackendInput::Touch(lookFinger_, lookAt_, eng::TouchPhase::Moved);
  }
}

void SdlInput::StopLooking() {
  if (!looking_) return;
  // While looking, the left button acts through its binding; from here on it is finger 0 again, so
  // whatever it held ends with the look.
  Release(kMouseSource + SDL_BUTTON_LEFT);
  eng::BackendInput::Touch(lookFinger_, lookAt_, eng::TouchPhase::Ended);
  FreeFinger(lookFinger_);
  lookFinger_ = -1;
  eng::BackendInput::VirtualButton(kLookPad, false);
  SDL_SetRelativeMouseMode(SDL_FALSE);
  looking_ = false;
}

// Polls the pads and merges them into one: sticks and d-pads add up, triggers take the strongest
// pull.
void SdlInput::UpdatePads() {
  if (pads_.empty()) return;
  eng::Vec2 move(0, 0), look(0, 0), dpad(0, 0);
  float fire = 0, zoom = 0;
  for (SDL_GameController* pad : pads_) {
    move += DeadZone({PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), -PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)});
    look += DeadZone({PadAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX), -PadAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY)});
    fire = std::max(fire, PadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    zoom = std::max(zoom, PadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    dpad.x += SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
              SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    dpad.y += SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) -
              SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  }
  move = glm::clamp(move, -1.0f, 1.0f);
  if (covered_) {
    // Zeroed rather than skipped, so the code below sees everything let go and sends the matching
    // releases.
    move = look = dpad = eng::Vec2(0, 0);
    fire = zoom = 0;
  }

  // The left stick moves the on-screen stick when there is one (its own dead zone then applies),
  // else it holds the movement buttons.
  if (eng::TouchStick* stick = engine_.FindComponent<eng::TouchStick>(); stick && stick->IsActiveAndEnabled()) {
    if (move != eng::Vec2(0, 0)) {
      // Began goes out once, ahead of the first Moved; stickDriven_ remembers that an Ended is
      // still owed.
      if (!stickDriven_) eng::BackendInput::Stick(eng::TouchPhase::Began, {0, 0});
      eng::BackendInput::Stick(eng::TouchPhase::Moved, move * stick->range);
      stickDriven_ = true;
    } else if (stickDriven_) {
      eng::BackendInput::Stick(eng::TouchPhase::Ended, {0, 0});
      stickDriven_ = false;
    }
  } else {
    const std::pair<const char*, bool> directions[] = {
        {"Forward", move.y > 0.5f}, {"Back", move.y < -0.5f}, {"Right", move.x > 0.5f}, {"Left", move.x < -0.5f}};
    // The directions have sources of their own, 900 to 903, so a diagonal such as (0.7, 0.7) holds
    // Forward and Right together.
    int source = kStickSource;
    for (const auto& [name, on] : directions) {
      if (on)
        Press(source, Binding{Binding::Kind::Control, name, {}, {}});
      else
        Release(source);
      ++source;
    }
  }

  // A trigger is down past half-way and up again below 30 %.
  const std::pair<float, int> triggers[] = {{zoom, eng::InputCode::kLeftTrigger}, {fire, eng::InputCode::kRightTrigger}};
  for (int i = 0; i < 2; ++i) {
    const auto [value, code] = triggers[i];
    const bool was = triggerDown_[i];
    // The gap between the limits stops a trigger resting near one of them from flickering: at 0.4
    // it stays down after 0.6 but stays up after 0.2.
    triggerDown_[i] = was ? value >= 0.3f : value > 0.5f;
    if (triggerDown_[i] && !was && !Captured(code, false))
      if (const Binding* b = bindings_.For(code)) Press(kTriggerSource + i, *b);
    // Also runs when the press was handed to a waiting binding; Release then finds nothing to
    // undo.
    if (!triggerDown_[i] && was) Release(kTriggerSource + i);
  }

  FeedEngineAxis("Xbox Dpad X", std::clamp(dpad.x, -1.0f, 1.0f));
  FeedEngineAxis("Xbox Dpad Y", std::clamp(dpad.y, -1.0f, 1.0f));
  eng::BackendInput::VirtualAxis("Joystick Look X", look.x);
  eng::BackendInput::VirtualAxis("Joystick Look Y", look.y);
}

// A pad can be met both in the constructor's scan and in SDL's added event, so one whose instance
// id is already open is passed over; a second entry would count its sticks twice.
void SdlInput::AddPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* pad : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

// Held sources do not say which pad pressed them, so everything is let go, keys included. The loop
// must stop after the erase, which invalidates `it`.
void SdlInput::RemovePad(SDL_JoystickID id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
      SDL_GameControllerClose(*it);
      pads_.erase(it);
      ReleaseAll();
      return;
    }
}

}  // namespace client
