/*
 * Delivers a frame's touches to pointer handlers. OnFrameStart passes them one by one to Route,
 * which asks HandlerAt for a component when a finger goes down; HandlerAt climbs from the object
 * that HitTest finds through HitIn. captures_ then ties the finger id to that component until the
 * finger lifts or is cancelled, so moves reach it without another hit test, even outside its
 * rectangle.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// After the input system (10): the touches of this frame must be sampled first.
REGISTER_SYSTEM(UiEventSystem, 20);

namespace {

// Gives null for a missing, inactive or disabled component as well as for one that handles no
// pointers, so callers need a single test.
PointerHandler* AsLiveHandler(Component* c) {
  if (!c || !c->IsActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(c);
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine) : engine_(engine) {}

UiEventSystem* UiEventSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<UiEventSystem>() : nullptr;
}

void UiEventSystem::OnFrameStart() {
  const int count = Input::TouchCount();
  for (int i = 0; i < count; ++i) Route(Input::GetTouch(i));
}

bool UiEventSystem::IsTargetAt(const SceneObject& object, Vec2 screen) {
  bool target = false;
  for (const auto& c : object.Components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->raycastTarget && g->IsActiveAndEnabled()) target = true;
  }
  if (!target) return false;
  // A graphic on the canvas object itself is hit anywhere on the canvas's screen rectangle,
  // whatever its RectTransform says.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->ScreenRect().Contains(screen);
  const RectTransform* rt = object.GetComponent<RectTransform>();
  return rt && rt->ScreenRect().Contains(screen);
}

// Walks the canvas tree from the top of the drawing order down: last child first, a parent after its
// children, so the first target found is the topmost one.
SceneObject* UiEventSystem::HitIn(SceneObject& object, Vec2 screen, bool canvasRoot) const {
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return nullptr;
  // HitTest visits active canvases separately by sorting order; entering a nested one here would
  // test it at its parent's depth instead.
  if (!canvasRoot && object.GetComponent<Canvas>()) return nullptr;  // a layer of its own
  if (const OpenCloseAnimation* anim = object.GetComponent<OpenCloseAnimation>())
    if (anim->IsFullyClosed()) return nullptr;
  const auto& children = object.transform().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (SceneObject* hit = HitIn((*it)->Object(), screen, false)) return hit;
  return IsTargetAt(object, screen) ? &object : nullptr;
}

SceneObject* UiEventSystem::HitTest(Vec2 screen) const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine_.FindComponents<Canvas>())
    if (c->IsActiveAndEnabled()) canvases.push_back(c);
  // The list is walked backwards, so among equal sorting orders the canvas found last is tested
  // first.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (SceneObject* hit = HitIn((*it)->Object(), screen, true)) return hit;
  return nullptr;
}

Component* UiEventSystem::HandlerAt(Vec2 screen) const {
  for (SceneObject* o = HitTest(screen); o; o = o->Parent()) {
    for (const auto& c : o->Components())
      if (AsLiveHandler(c.get())) return c.get();
    // Leaves only after the canvas object's own components have been tried.
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

void UiEventSystem::Route(const Touch& touch) {
  const auto capture = std::find_if(captures_.begin(), captures_.end(),
                                    [&](const Capture& c) { return c.fingerId == touch.fingerId; });
  switch (touch.phase) {
    case TouchPhase::Began: {
      // A finger id holds at most one capture; a leftover one is dropped without an OnPointerUp.
      if (capture != captures_.end()) captures_.erase(capture);
      Component* handler = HandlerAt(touch.position);
      if (!handler) return;
      captures_.push_back({touch.fingerId, Ref<Component>(handler)});
      // HandlerAt has just accepted this component through the same check, so the result is not
      // null here.
      AsLiveHandler(handler)->OnPointerDown(touch);
      return;
    }
    case TouchPhase::Moved:
      if (capture == captures_.end()) return;
      // A handler that is disabled for now misses the move but keeps its capture.
      if (PointerHandler* h = AsLiveHandler(capture->handler.Get())) h->OnPointerDrag(touch);
      return;
    case TouchPhase::Stationary:
      return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      if (capture == captures_.end()) return;
      // Copied because erasing invalidates the iterator; the capture is gone before any callback
      // runs.
      const Ref<Component> held = capture->handler;
      captures_.erase(capture);
      PointerHandler* h = AsLiveHandler(held.Get());
      if (!h) return;
      // Decided before OnPointerUp, which may change what lies under the finger. Handlers are
      // compared, not hit objects, so lifting over another child of the same handler still clicks.
      // A cancelled touch never does.
      const bool over = touch.phase == TouchPhase::Ended && HandlerAt(touch.position) == held.Get();
      h->OnPointerUp(touch);
      // onRelease may have hidden or destroyed the widget.
      if (over && AsLiveHandler(held.Get())) h->OnPointerClick(touch);
      return;
    }
  }
}

}  // namespace eng
