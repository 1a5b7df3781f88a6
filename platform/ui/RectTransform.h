#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UiRect.h"

namespace eng {

class Canvas;

/// The layout of a widget inside its parent's rectangle, in canvas units:
/// the anchors pick two points of the parent rectangle (0,0 its bottom-left, 1,1 its top-right);
/// `sizeDelta` is what the widget adds to the distance between them (its size when both anchors
/// coincide); `pivot` is the point of the widget (0..1 of its own size) that sits at the anchors'
/// pivot point moved by `anchoredPosition`. The parent rectangle is that of the nearest ancestor with
/// a RectTransform, or the whole canvas; objects in between without one are passed through.
/// The object's local scale (x, y) and an OpenCloseAnimation on it (scale, slide) scale and move the
/// widget and its children around the pivot; rotation is not applied. Without a Canvas above it an
/// object is not a widget and its screen rectangle is empty.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  /// The rectangle in the parent's rectangle `parent` (canvas units, before any scale).
  UiRect RectIn(const UiRect& parent) const;
  /// The widget's rectangle on the screen in pixels (origin bottom-left), after canvas scaling and the
  /// scales of this widget and its ancestors.
  UiRect ScreenRect() const;
  /// Opacity from fading open/close animations on this widget and its ancestors (1 when none fade).
  float Alpha() const;
  /// The canvas this widget belongs to (the nearest one above it or on its object), or null.
  Canvas* GetCanvas() const;

 private:
  // Maps the widget's own layout space to screen pixels: screen = origin + scale * point.
  struct Placement {
    bool onCanvas = false;
    UiRect rect;  // the widget's rectangle in its layout space
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
  };
  Placement Place() const;
  static Placement PlaceParentOf(const SceneObject& object);
};

}  // namespace eng
