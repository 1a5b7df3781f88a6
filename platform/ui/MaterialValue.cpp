/*
 * Reads and shows lists of named material values, with one template body behind both the int and
 * the float codec.
 */
#include "platform/ui/MaterialValue.h"

#include <cstdint>
#include <type_traits>

namespace eng::codec {
namespace {

template <class T>
bool ReadValues(std::vector<MaterialValue<T>>& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected the material's values by name, {\"_EffectAmount\": 1}");
    return false;
  }
  std::vector<MaterialValue<T>> values;
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& name = it.key();
    const nlohmann::json& value = it.value();
    // The type test comes first, since the range checks convert the value to an integer. For int,
    // 1.5 and 3000000000 are refused, and so is 1.0, which JSON parsing stores as a float; a float
    // value accepts all three.
    const bool fits = std::is_integral_v<T> ? value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                                                  value.get<int64_t>() <= INT32_MAX
                                            : value.is_number();
    if (!fits) {
      ctx.Error("material value \"" + name + "\" needs " +
                (std::is_integral_v<T> ? "a whole number (32-bit)" : "a number"));
      ok = false;
      // Carries on so that one load reports every bad entry.
      continue;
    }
    values.push_back({name, value.get<T>()});
  }
  // One bad entry leaves `out` untouched, good entries included.
  if (ok) out = std::move(values);
  return ok;
}

// The shown form is a list of pairs, [["_EffectAmount", 1]], not the object that loading expects.
template <class T>
Value ShowValues(const std::vector<MaterialValue<T>>& values) {
  ValueList list;
  for (const MaterialValue<T>& v : values) list.push_back(ValueList{Value(v.name), Value(v.value)});
  return list;
}

}  // namespace

template <>
bool Read<MaterialValue<int>>(std::vector<MaterialValue<int>>& out, const nlohmann::json& j, LoadContext& ctx) {
  return ReadValues(out, j, ctx);
}
template <>
bool Read<MaterialValue<float>>(std::vector<MaterialValue<float>>& out, const nlohmann::json& j, LoadContext& ctx) {
  return ReadValues(out, j, ctx);
}
template <>
Value Show<MaterialValue<int>>(const std::vector<MaterialValue<int>>& values) {
  return ShowValues(values);
}
template <>
Value Show<MaterialValue<float>>(const std::vector<MaterialValue<float>>& values) {
  return ShowValues(values);
}

}  // namespace eng::codec
