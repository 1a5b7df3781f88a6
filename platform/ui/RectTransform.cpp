/*
 * Works out where a widget lands on the screen by climbing the object tree. Place asks for its
 * parent's placement first, recursing until a Canvas ends the climb, and then adds this level's
 * rectangle, origin and scale on the way back. ScreenRect turns the result into pixels. Nothing is
 * cached here, so a call sees the fields, scales and animation state of that moment.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpenCloseAnimation.h"

namespace eng {

REGISTER_COMPONENT(RectTransform, 0) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
  const Vec2 cornerMin = parent.min + parent.Size() * anchorMin;
  const Vec2 cornerMax = parent.min + parent.Size() * anchorMax;
  // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180; a pivot of
  // 0.5 then puts the rectangle at 10 to 190.
  const Vec2 size = cornerMax - cornerMin + sizeDelta;
  const Vec2 pivotAt = cornerMin + (cornerMax - cornerMin) * pivot + anchoredPosition;
  const Vec2 min = pivotAt - size * pivot;
  return {min, min + size};
}

RectTransform::Placement RectTransform::PlaceParentOf(const SceneObject& object) {
  for (SceneObject* p = object.Parent(); p; p = p->Parent()) {
    if (const Canvas* canvas = p->GetComponent<Canvas>())
      return {true, {{0, 0}, canvas->Size()}, {0, 0}, Vec2(canvas->ScaleFactor())};
    if (const RectTransform* rt = p->GetComponent<RectTransform>()) return rt->Place();
  }
  return {};
}

RectTransform::Placement RectTransform::Place() const {
  if (const Canvas* canvas = Object().GetComponent<Canvas>())
    return {true, {{0, 0}, canvas->Size()}, {0, 0}, Vec2(canvas->ScaleFactor())};
  const Placement parent = PlaceParentOf(Object());
  if (!parent.onCanvas) return {};

  UiRect rect = RectIn(parent.rect);
  Vec2 scale(transform().localScale.x, transform().localScale.y);
  if (const OpenCloseAnimation* anim = Object().GetComponent<OpenCloseAnimation>()) {
    rect.min += anim->Offset();
    rect.max += anim->Offset();
    scale *= anim->Scale();
  }
  // Taken after the slide offset, so the widget scales around its moved pivot.
  const Vec2 pivotAt = rect.min + rect.Size() * pivot;
  // A point p of this widget sits at pivotAt + scale * (p - pivotAt) in the parent's space.
  return {true, rect, parent.origin + parent.scale * (pivotAt - scale * pivotAt), parent.scale * scale};
}

UiRect RectTransform::ScreenRect() const {
  const Placement p = Place();
  if (!p.onCanvas) return {};
  // A negative scale swaps the corners, and FromCorners puts them back in order.
  return UiRect::FromCorners(p.origin + p.scale * p.rect.min, p.origin + p.scale * p.rect.max);
}

float RectTransform::Alpha() const {
  float alpha = 1;
  for (const SceneObject* o = &Object(); o; o = o->Parent()) {
    if (const OpenCloseAnimation* anim = o->GetComponent<OpenCloseAnimation>()) alpha *= anim->Alpha();
    // Checked last, so an animation on the canvas object itself still counts.
    if (o->GetComponent<Canvas>()) break;
  }
  return alpha;
}

Canvas* RectTransform::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

}  // namespace eng
