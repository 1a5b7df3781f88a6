/*
 * Maps each easing to its scene-file name and its tweeny curve from a single table. The name list
 * used by the codec is derived from that table at compile time, so loading, showing and running an
 * easing agree. Loading turns a name into an enum value, and EasingCurve later turns that value
 * into a plain function pointer that the caller runs itself.
 */
#include "platform/ui/Easing.h"

#include <array>
#include <cstdint>
// tweeny uses the fixed-width integer types without including their header.
#include <tweeny.h>

#include "platform/ui/NamedEnum.h"

namespace eng {
namespace {

// Gives a tweeny curve the EasingFunction signature: run is itself a template in tweeny, so its
// address can be stored in the table only once the value type is fixed to float.
template <class Curve>
float Run(float progress, float from, float to) {
  return Curve::template run<float>(progress, from, to);
}

struct EasingEntry {
  Easing easing;
  const char* name;
  EasingFunction curve;
};

using E = tweeny::easing;
// A new easing needs a row here and a larger count. Without a row its name is refused on load and
// EasingCurve plays it as linear; a count above the number of rows leaves zeroed rows, whose null
// names would reach the loader's text comparison.
constexpr std::array<EasingEntry, 31> kEasings{{
    {Easing::Linear, "linear", &Run<E::linearEasing>},
    {Easing::QuadraticIn, "quadraticIn", &Run<E::quadraticInEasing>},
    {Easing::QuadraticOut, "quadraticOut", &Run<E::quadraticOutEasing>},
    {Easing::QuadraticInOut, "quadraticInOut", &Run<E::quadraticInOutEasing>},
    {Easing::CubicIn, "cubicIn", &Run<E::cubicInEasing>},
    {Easing::CubicOut, "cubicOut", &Run<E::cubicOutEasing>},
    {Easing::CubicInOut, "cubicInOut", &Run<E::cubicInOutEasing>},
    {Easing::QuarticIn, "quarticIn", &Run<E::quarticInEasing>},
    {Easing::QuarticOut, "quarticOut", &Run<E::quarticOutEasing>},
    {Easing::QuarticInOut, "quarticInOut", &Run<E::quarticInOutEasing>},
    {Easing::QuinticIn, "quinticIn", &Run<E::quinticInEasing>},
    {Easing::QuinticOut, "quinticOut", &Run<E::quinticOutEasing>},
    {Easing::QuinticInOut, "quinticInOut", &Run<E::quinticInOutEasing>},
    {Easing::SinusoidalIn, "sinusoidalIn", &Run<E::sinusoidalInEasing>},
    {Easing::SinusoidalOut, "sinusoidalOut", &Run<E::sinusoidalOutEasing>},
    {Easing::SinusoidalInOut, "sinusoidalInOut", &Run<E::sinusoidalInOutEasing>},
    {Easing::ExponentialIn, "exponentialIn", &Run<E::exponentialInEasing>},
    {Easing::ExponentialOut, "exponentialOut", &Run<E::exponentialOutEasing>},
    {Easing::ExponentialInOut, "exponentialInOut", &Run<E::exponentialInOutEasing>},
    {Easing::CircularIn, "circularIn", &Run<E::circularInEasing>},
    {Easing::CircularOut, "circularOut", &Run<E::circularOutEasing>},
    {Easing::CircularInOut, "circularInOut", &Run<E::circularInOutEasing>},
    {Easing::BounceIn, "bounceIn", &Run<E::bounceInEasing>},
    {Easing::BounceOut, "bounceOut", &Run<E::bounceOutEasing>},
    {Easing::BounceInOut, "bounceInOut", &Run<E::bounceInOutEasing>},
    {Easing::ElasticIn, "elasticIn", &Run<E::elasticInEasing>},
    {Easing::ElasticOut, "elasticOut", &Run<E::elasticOutEasing>},
    {Easing::ElasticInOut, "elasticInOut", &Run<E::elasticInOutEasing>},
    {Easing::BackIn, "backIn", &Run<E::backInEasing>},
    {Easing::BackOut, "backOut", &Run<E::backOutEasing>},
    {Easing::BackInOut, "backInOut", &Run<E::backInOutEasing>},
}};

constexpr std::array<EnumName<Easing>, kEasings.size()> MakeNames() {
  std::array<EnumName<Easing>, kEasings.size()> names{};
  for (size_t i = 0; i < kEasings.size(); ++i) names[i] = {kEasings[i].easing, kEasings[i].name};
  return names;
}
constexpr auto kNames = MakeNames();

}  // namespace

EasingFunction EasingCurve(Easing easing) {
  for (const EasingEntry& e : kEasings)
    if (e.easing == easing) return e.curve;
  // Reached only by a value that has no row, so callers can run the result without a null check.
  return &Run<E::linearEasing>;
}

namespace codec {
template <>
bool Read<Easing>(Easing& out, const nlohmann::json& j, LoadContext& ctx) {
  return ReadEnumByName<Easing>(out, j, ctx, kNames);
}
template <>
Value Show<Easing>(Easing value) {
  return EnumToName<Easing>(value, kNames);
}
}  // namespace codec

}  // namespace eng
