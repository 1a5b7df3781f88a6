/*
 * Multiplies colours channel by channel, so an alpha of 0.5 under a button tint and a
 * RectTransform alpha of 0.5 each draws at 0.125.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace eng {

Color Graphic::DrawColor() const {
  Color c = color;
  if (const Button* button = Object().GetComponent<Button>()) {
    const Color tint = button->CurrentColor();
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  if (const RectTransform* rt = Object().GetComponent<RectTransform>()) c.a *= rt->Alpha();
  return c;
}

}  // namespace eng
