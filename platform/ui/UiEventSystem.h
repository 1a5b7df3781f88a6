#pragma once

#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/input/Touch.h"

namespace eng {

class Component;
class Engine;
class SceneObject;

/// Hands this frame's touches to the widgets, right after input sampling (stage 2). A finger that goes
/// down is given to the topmost touch target under it: an active, enabled Text or Image with
/// `raycastTarget`. Canvases stack by sorting order (higher on top); inside a canvas later siblings and
/// children are on top of earlier ones and of their parent; a fully closed OpenCloseAnimation takes its
/// widget out. From the target the touch goes to the nearest active pointer handler on its object or
/// above it (up to the canvas). That handler keeps the finger until it comes up: it gets
/// OnPointerDown, OnPointerDrag for each move, OnPointerUp, and OnPointerClick when the finger comes
/// up over it again. A target without a handler swallows the touch. Screen coordinates are pixels with
/// the origin at the bottom-left corner.
class UiEventSystem : public EngineSystem {
 public:
  explicit UiEventSystem(Engine& engine);
  /// The event system of the current engine, or null without an engine.
  static UiEventSystem* Current();

  void OnFrameStart() override;

  /// The topmost touch target at a screen point, or null.
  SceneObject* HitTest(Vec2 screen) const;
  /// The pointer handler a touch at a screen point goes to, or null.
  Component* HandlerAt(Vec2 screen) const;
  /// Routes one touch (the frame hook does this for every sampled touch).
  void Route(const Touch& touch);

 private:
  struct Capture {
    int fingerId;
    Ref<Component> handler;
  };

  SceneObject* HitIn(SceneObject& object, Vec2 screen, bool canvasRoot) const;
  static bool IsTargetAt(const SceneObject& object, Vec2 screen);

  Engine& engine_;
  std::vector<Capture> captures_;
};

}  // namespace eng
