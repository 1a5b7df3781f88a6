/*
 * Registers a label's scene fields, adding the graphic ones through ReflectGraphic, and converts
 * alignments to and from their scene-file names.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>

#include "platform/ui/NamedEnum.h"

namespace eng {
namespace {

// Serves both Read and Show, so a new alignment needs a row here and a larger array count.
constexpr std::array<EnumName<TextAlignment>, 9> kAlignments{{
    {TextAlignment::UpperLeft, "upperLeft"},
    {TextAlignment::UpperCenter, "upperCenter"},
    {TextAlignment::UpperRight, "upperRight"},
    {TextAlignment::MiddleLeft, "middleLeft"},
    {TextAlignment::MiddleCenter, "middleCenter"},
    {TextAlignment::MiddleRight, "middleRight"},
    {TextAlignment::LowerLeft, "lowerLeft"},
    {TextAlignment::LowerCenter, "lowerCenter"},
    {TextAlignment::LowerRight, "lowerRight"},
}};

}  // namespace

// The factor is static, so one call affects all labels. Values outside the limits move to the
// nearer one: 0.5 becomes 1 and 3 becomes 2.
void Text::SetSizeScale(float scale) { sizeScale_ = std::clamp(scale, 1.0f, 2.0f); }

REGISTER_COMPONENT(Text, 0) {
  ReflectGraphic(t);
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("bold", &Text::bold);
}

namespace codec {
template <>
bool Read<TextAlignment>(TextAlignment& out, const nlohmann::json& j, LoadContext& ctx) {
  return ReadEnumByName<TextAlignment>(out, j, ctx, kAlignments);
}
template <>
Value Show<TextAlignment>(TextAlignment value) {
  return EnumToName<TextAlignment>(value, kAlignments);
}
}  // namespace codec

}  // namespace eng
