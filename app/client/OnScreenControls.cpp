/*
 * Finds a point of the game's screen where a touch reaches a given on-screen control, or one where
 * it reaches none. Both searches walk the engine's components of one type, filter them by button
 * name or operation, and pass each match to TouchPoint, which asks the UI event system what is hit
 * there. The first match that can be reached wins, and an empty result means there is none at the
 * moment.
 */
#include "app/client/OnScreenControls.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeInfo.h"
#include "platform/input/VirtualButtonHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

namespace client {
namespace {

bool Calls(const eng::PersistentCallList& list, std::string_view operation) {
  for (const eng::PersistentCall& call : list.Calls())
    if ((call.operation && call.operation->name == operation) || call.builtin == operation) return true;
  return false;
}

// True when one object is the other or an ancestor of it. The hit handler may sit on a child of
// the control or on a parent, so both chains are walked; siblings do not count.
bool Related(const eng::SceneObject& a, const eng::SceneObject& b) {
  for (const eng::SceneObject* o = &a; o; o = o->Parent())
    if (o == &b) return true;
  for (const eng::SceneObject* o = &b; o; o = o->Parent())
    if (o == &a) return true;
  return false;
}

}  // namespace

std::optional<eng::Vec2> OnScreenControls::TouchPoint(const eng::SceneObject& control) {
  const auto* rect = control.GetComponent<eng::RectTransform>();
  const eng::UiEventSystem* events = eng::UiEventSystem::Current();
  if (!rect || !events || !control.ActiveInHierarchy()) return std::nullopt;
  const eng::UiRect r = rect->ScreenRect();
  if (r.Size().x <= 0 || r.Size().y <= 0) return std::nullopt;
  const eng::Vec2 centre = (r.min + r.max) * 0.5f;
  // Only the centre is tried: a control with something unrelated over its middle counts as out of
  // reach, even if its edges are free.
  const eng::Component* handler = events->HandlerAt(centre);
  if (!handler || !Related(handler->Object(), control)) return std::nullopt;
  return centre;
}

// Several handlers may share a name, so a covered or inactive one is passed over and the search
// goes on.
std::optional<eng::Vec2> OnScreenControls::ForVirtualButton(const eng::Engine& engine, std::string_view name) {
  for (const eng::VirtualButtonHandler* h : engine.FindComponents<eng::VirtualButtonHandler>())
    if (h->IsActiveAndEnabled() && h->buttonName == name)
      if (auto point = TouchPoint(h->Object())) return point;
  return std::nullopt;
}

// A button counts whether the operation hangs on its click or its press, but not while it is not
// interactable.
std::optional<eng::Vec2> OnScreenControls::ForOperation(const eng::Engine& engine, std::string_view operation) {
  for (const eng::Button* b : engine.FindComponents<eng::Button>())
    if (b->IsActiveAndEnabled() && b->interactable && (Calls(b->onClick, operation) || Calls(b->onPress, operation)))
      if (auto point = TouchPoint(b->Object())) return point;
  return std::nullopt;
}

std::optional<eng::Vec2> OnScreenControls::FreeSpot(eng::Vec2 screen) {
  const eng::UiEventSystem* events = eng::UiEventSystem::Current();
  // Fractions of the screen, tried in order from the centre; on a 1000x500 screen the second is
  // (500, 350).
  const eng::Vec2 candidates[] = {{0.5f, 0.5f}, {0.5f, 0.7f}, {0.3f, 0.6f}, {0.7f, 0.6f}, {0.5f, 0.9f}};
  for (const eng::Vec2& c : candidates) {
    const eng::Vec2 p = c * screen;
    // Without an event system no control can take the touch, so the centre will do.
    if (!events || !events->HandlerAt(p)) return p;
  }
  return std::nullopt;
}

}  // namespace client
