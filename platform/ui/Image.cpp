/*
 * Holds the state that decides how an image is drawn: its fill and its named material values.
 * Loading goes through the same setters as code does, so a fill amount from a scene file is
 * clamped too. Integers and floats live in separate maps, so one name can have a value in each,
 * and setting one leaves the other alone.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>

#include "platform/engine/Log.h"
#include "platform/ui/NamedEnum.h"

namespace eng {
namespace {

constexpr std::array<EnumName<FillMethod>, 4> kFillMethods{{
    {FillMethod::None, "none"},
    {FillMethod::Horizontal, "horizontal"},
    {FillMethod::Vertical, "vertical"},
    {FillMethod::Radial360, "radial360"},
}};

// Valid origins run from 0 to this count less 1; None gets 1, so only origin 0 is valid there.
int FillOriginCount(FillMethod method) {
  switch (method) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: return 2;
    case FillMethod::Radial360: return 4;
    case FillMethod::None: break;
  }
  return 1;
}

// Copies the map into the list form that the property codec handles, in name order because
// std::map is sorted.
template <class T>
std::vector<MaterialValue<T>> ListOf(const std::map<std::string, T, std::less<>>& values) {
  std::vector<MaterialValue<T>> list;
  for (const auto& [name, value] : values) list.push_back({name, value});
  return list;
}

}  // namespace

REGISTER_COMPONENT(Image, 0) {
  ReflectGraphic(t);
  t.Field("sprite", &Image::sprite);
  t.Property<float>(
      "fillAmount", [](const Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Field("preserveAspect", &Image::preserveAspect);
  t.Field("material", &Image::material);
  // Values listed in a scene file are set; values the image already has and the file does not list stay.
  t.Property<std::vector<MaterialValue<int>>>(
      "materialInts", [](const Image& i) { return ListOf(i.MaterialInts()); },
      [](Image& i, const std::vector<MaterialValue<int>>& values) {
        for (const auto& v : values) i.SetInt(v.name, v.value);
      });
  t.Property<std::vector<MaterialValue<float>>>(
      "materialFloats", [](const Image& i) { return ListOf(i.MaterialFloats()); },
      [](Image& i, const std::vector<MaterialValue<float>>& values) {
        for (const auto& v : values) i.SetFloat(v.name, v.value);
      });
}

// Only reports the bad origin and leaves the field as it is; the fallback to 0 is made on each
// FillOriginOrDefault call. With None a stray origin passes without a message.
void Image::OnCreate() {
  if (fillMethod != FillMethod::None && fillOrigin != FillOriginOrDefault())
    Log::Error("Image on \"" + Object().Path() + "\": fillOrigin " + std::to_string(fillOrigin) +
               " does not exist for the fill method \"" + EnumToName<FillMethod>(fillMethod, kFillMethods) +
               "\"; the fill starts at origin 0");
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

// The range depends on the method: origin 3 stays 3 for Radial360 but becomes 0 for Horizontal,
// which has two origins.
int Image::FillOriginOrDefault() const {
  return fillOrigin >= 0 && fillOrigin < FillOriginCount(fillMethod) ? fillOrigin : 0;
}

void Image::SetInt(std::string_view name, int value) { ints_.insert_or_assign(std::string(name), value); }

// The maps compare with std::less<>, so find takes the string_view directly without building a
// std::string.
int Image::GetInt(std::string_view name, int fallback) const {
  const auto it = ints_.find(name);
  return it == ints_.end() ? fallback : it->second;
}

void Image::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

float Image::GetFloat(std::string_view name, float fallback) const {
  const auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

namespace codec {
template <>
bool Read<FillMethod>(FillMethod& out, const nlohmann::json& j, LoadContext& ctx) {
  return ReadEnumByName<FillMethod>(out, j, ctx, kFillMethods);
}
template <>
Value Show<FillMethod>(FillMethod value) {
  return EnumToName<FillMethod>(value, kFillMethods);
}
}  // namespace codec

}  // namespace eng
