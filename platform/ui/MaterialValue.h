#pragma once

#include <string>
#include <vector>

#include "platform/engine/Reflect.h"

namespace eng {

/// One named shader value of a widget's material, such as "_EffectAmount". Scene files write a
/// material's values as an object: "materialInts": {"_EffectAmount": 1}.
template <class T>
struct MaterialValue {
  std::string name;
  T value{};
};

namespace codec {
template <>
bool Read<MaterialValue<int>>(std::vector<MaterialValue<int>>& out, const nlohmann::json& j, LoadContext& ctx);
template <>
bool Read<MaterialValue<float>>(std::vector<MaterialValue<float>>& out, const nlohmann::json& j, LoadContext& ctx);
template <>
Value Show<MaterialValue<int>>(const std::vector<MaterialValue<int>>& values);
template <>
Value Show<MaterialValue<float>>(const std::vector<MaterialValue<float>>& values);
}  // namespace codec

}  // namespace eng
