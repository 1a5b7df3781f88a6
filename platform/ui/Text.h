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

  /// Factor on every text's font size (the player's interface text size, 1 to 1.5). A text that
  /// would then outgrow its rectangle is drawn as large as still fits, never smaller than its own size.
  static void SetSizeScale(float scale);
  static float SizeScale() { return sizeScale_; }

 private:
  static inline float sizeScale_ = 1;
};

namespace codec {
template <>
bool Read<TextAlignment>(TextAlignment& out, const nlohmann::json& j, LoadContext& ctx);
template <>
Value Show<TextAlignment>(TextAlignment value);
}  // namespace codec

}  // namespace eng
