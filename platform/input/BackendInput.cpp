/*
 * Turns outside input into InputEvent records and sends them all through Deliver, which tells the
 * listener first and then acts by kind. Screen points are stored in layout units and converted
 * back on delivery, so live and replayed events take the same route. Events name their targets by
 * text rather than by pointer. The listener and the queue of posted events sit in one process-wide
 * Door, not in an engine, so they carry over from one engine to the next unless reset.
 */
#include "platform/input/BackendInput.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchStick.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/LayoutSpace.h"

namespace eng {
namespace {

struct Door {
  InputListener* listener = nullptr;
  std::vector<InputEvent> posted;
};

Door& State() {
  static Door door;
  return door;
}

// Read anew for each conversion, so a replayed point is placed by the screen size at delivery, not
// by the size when it was recorded.
Vec2 Screen() {
  return {static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())};
}

// A screen point in layout units, to a quarter of a unit: a point written with two decimals reads back
// to exactly the screen point the game was given.
Vec2 ToLayout(Vec2 screenPoint) {
  // Scaling by 4 before rounding snaps to quarters: 100.3 becomes 401.2, then 401, then 100.25.
  // Quarters need at most two decimals and are exact in binary, so writing and reading them loses
  // nothing.
  const Vec2 layout = LayoutSpace::ToLayout(screenPoint, Screen()) * 4.0f;
  return Vec2(std::round(layout.x), std::round(layout.y)) / 4.0f;
}

Vec2 ToScreen(Vec2 layoutPoint) { return LayoutSpace::ToScreen(layoutPoint, Screen()); }

void DriveStick(const InputEvent& e) {
  if (!Engine::HasCurrent()) return;
  // The stick is looked up for each event, so no pointer to it is kept between events.
  TouchStick* stick = Engine::Current().FindComponent<TouchStick>();
  if (!stick || !stick->IsActiveAndEnabled()) return;
  const Vec2 at = ToScreen(e.point);
  if (e.phase == TouchPhase::Began)
    stick->Begin(at);
  else if (e.phase == TouchPhase::Ended)
    stick->End();
  else
    stick->Drag(at);
}

// Resolves path, component type and operation name in turn; a miss at one step passes null to the
// next, so all misses end in the single error below. An operation that takes an argument is
// refused too, since the event carries none. Inactive objects are included in the search.
void CallOperation(const InputEvent& e) {
  if (!Engine::HasCurrent()) return;
  SceneObject* object = Engine::Current().FindIncludingInactive(e.target);
  Component* component = object ? object->GetComponent(e.type) : nullptr;
  const OperationInfo* operation = component ? component->Type().Operation(e.name) : nullptr;
  if (!operation || operation->arg != ArgKind::None) {
    Log::Error("Input: no " + e.type + "." + e.name + " without an argument on \"" + e.target + "\"; ignored");
    return;
  }
  // An ordinary operation has finished its work when invoke returns. A sequence operation has only
  // produced its sequence, which does nothing until the component starts it.
  Sequence sequence = operation->invoke(*component, Value());
  if (sequence.Valid()) component->StartSequence(std::move(sequence));
}

// A button or an axis by name.
InputEvent Named(InputEvent::Kind kind, std::string_view name, bool held, float value) {
  InputEvent e;
  e.kind = kind;
  e.name = name;
  e.held = held;
  e.value = value;
  return e;
}

}  // namespace

void BackendInput::Touch(int finger, Vec2 screenPoint, TouchPhase phase) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.finger = finger;
  e.phase = phase;
  // Rounding happens before Deliver, so the listener and the game work from the same rounded
  // point, even for live touches.
  e.point = ToLayout(screenPoint);
  Deliver(e);
}

void BackendInput::EngineButton(std::string_view name, bool held) {
  Deliver(Named(InputEvent::Kind::EngineButton, name, held, 0));
}

void BackendInput::EngineAxis(std::string_view name, float value) {
  Deliver(Named(InputEvent::Kind::EngineAxis, name, false, value));
}

void BackendInput::VirtualButton(std::string_view name, bool held) {
  Deliver(Named(InputEvent::Kind::VirtualButton, name, held, 0));
}

void BackendInput::VirtualAxis(std::string_view name, float value) {
  Deliver(Named(InputEvent::Kind::VirtualAxis, name, false, value));
}

void BackendInput::Stick(TouchPhase phase, Vec2 screenPoint) {
  InputEvent e;
  e.kind = InputEvent::Kind::Stick;
  e.phase = phase;
  e.point = ToLayout(screenPoint);
  Deliver(e);
}

void BackendInput::AppPause(bool paused) {
  InputEvent e;
  // The flag is folded into the kind, and Deliver gets it back by comparing the kind with
  // AppPause.
  e.kind = paused ? InputEvent::Kind::AppPause : InputEvent::Kind::AppResume;
  Deliver(e);
}

void BackendInput::AppQuit() {
  InputEvent e;
  e.kind = InputEvent::Kind::AppQuit;
  Deliver(e);
}

void BackendInput::Press(int code) {
  InputEvent e;
  e.kind = InputEvent::Kind::Press;
  // The finger field carries the input code for this kind; Deliver passes it to FeedPress.
  e.finger = code;
  Deliver(e);
}

void BackendInput::Call(Component& component, std::string_view operation) {
  InputEvent e;
  e.kind = InputEvent::Kind::Call;
  e.name = operation;
  // Path and type name stand in for the component pointer, so the event still makes sense when
  // replayed against newly created objects. Delivery resolves them again, even for a live call.
  e.target = component.Object().Path();
  e.type = component.Type().name;
  Deliver(e);
}

void BackendInput::Deliver(const InputEvent& e) {
  // The listener hears the event before it takes effect. If the effect delivers another event, for
  // example from a called operation, the listener still gets the outer one first.
  if (InputListener* listener = State().listener) listener->OnInput(e);
  switch (e.kind) {
    case InputEvent::Kind::Touch:
      Input::FeedTouch(e.finger, ToScreen(e.point), e.phase);
      break;
    case InputEvent::Kind::EngineButton:
      Input::FeedButton(e.name, e.held);
      break;
    case InputEvent::Kind::EngineAxis:
      Input::FeedAxis(e.name, e.value);
      break;
    case InputEvent::Kind::VirtualButton:
      if (e.held)
        VirtualInput::Press(e.name);
      else
        VirtualInput::Release(e.name);
      break;
    case InputEvent::Kind::VirtualAxis:
      VirtualInput::SetAxis(e.name, e.value);
      break;
    case InputEvent::Kind::Stick:
      DriveStick(e);
      break;
    case InputEvent::Kind::AppPause:
    case InputEvent::Kind::AppResume:
      if (Engine::HasCurrent()) Engine::Current().SendAppPause(e.kind == InputEvent::Kind::AppPause);
      break;
    case InputEvent::Kind::AppQuit:
      Application::Quit();
      break;
    case InputEvent::Kind::Call:
      CallOperation(e);
      break;
    case InputEvent::Kind::Press:
      // Without a current input system the press is dropped.
      if (InputSystem* input = InputSystem::Current()) input->FeedPress(e.finger);
      break;
  }
}

void BackendInput::Post(InputEvent event) { State().posted.push_back(std::move(event)); }

void BackendInput::DeliverPosted() {
  std::vector<InputEvent> due;
  // Swapping empties the queue before delivery starts. Events posted during the loop wait for the
  // next call, and their push_back cannot invalidate the vector being iterated.
  due.swap(State().posted);
  for (const InputEvent& e : due) Deliver(e);
}

void BackendInput::DropPosted() { State().posted.clear(); }

void BackendInput::SetListener(InputListener* listener) { State().listener = listener; }

}  // namespace eng
