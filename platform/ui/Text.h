#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace eng {

/// Where a text sits in its rectangle; scene files write "upperLeft" ... "lowerRight".
enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// A text label in its widget rectangle.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool bold = false;
};

namespace codec {
template <>
bool Read<TextAlignment>(TextAlignment& out, const nlohmann::json& j, LoadContext& ctx);
template <>
Value Show<TextAlignment>(TextAlignment value);
}  // namespace codec

}  // namespace eng
