/*
 * Keeps the kind as text and parses it at each call of Kind(), so a changed word counts from the
 * next call. Matching is exact, case included; other words fall back to directional, and OnCreate
 * logs them.
 */
#include "platform/render/Light.h"

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace eng {

REGISTER_COMPONENT(Light, 0) {
  t.Field("kind", &Light::kind);
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
  t.Field("range", &Light::range);
}

std::optional<LightType> Light::ParseKind(std::string_view name) {
  if (name == "directional") return LightType::Directional;
  if (name == "point") return LightType::Point;
  return std::nullopt;
}

LightType Light::Kind() const { return ParseKind(kind).value_or(LightType::Directional); }

void Light::OnCreate() {
  if (!ParseKind(kind))
    Log::Error("Light on \"" + Object().Path() + "\": unknown kind \"" + kind +
               "\" (directional or point); lit as directional");
}

}  // namespace eng
