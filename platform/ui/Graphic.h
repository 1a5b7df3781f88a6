#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace eng {

class RectTransform;

/// What Text and Image share: a colour and whether the widget takes touches. A touch goes to the
/// topmost active graphic with `raycastTarget` under the finger (UiEventSystem), and from there to the
/// nearest pointer handler (Button, Slider, touch sticks) on its object or above it.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  /// The colour to draw with: `color`, tinted by a Button on the same object (normal, pressed or
  /// disabled look) and faded by the open/close animations above it.
  Color DrawColor() const;
};

/// Registers the fields every graphic has; called from the Text and Image registrations.
template <class T>
void ReflectGraphic(TypeBuilder<T>& t) {
  t.Field("color", static_cast<Color T::*>(&Graphic::color));
  t.Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
}

}  // namespace eng
