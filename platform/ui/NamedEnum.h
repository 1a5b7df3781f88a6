#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "platform/engine/LoadContext.h"

namespace eng {

/// One entry of an enum's name table: scene files write the name, code uses the value.
template <class E>
struct EnumName {
  E value;
  const char* name;
};

/// Reads an enum field written by name ("radial360"); an unknown name is a load error listing the
/// names that are allowed.
template <class E>
bool ReadEnumByName(E& out, const nlohmann::json& j, LoadContext& ctx, std::span<const EnumName<E>> names) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    for (const EnumName<E>& n : names)
      if (text == n.name) {
        out = n.value;
        return true;
      }
  }
  std::string allowed;
  for (const EnumName<E>& n : names) allowed += std::string(allowed.empty() ? "" : ", ") + "\"" + n.name + "\"";
  ctx.Error("expected one of " + allowed);
  return false;
}

/// The scene-file name of an enum value ("?" for a value outside the table).
template <class E>
const char* EnumToName(E value, std::span<const EnumName<E>> names) {
  for (const EnumName<E>& n : names)
    if (n.value == value) return n.name;
  return "?";
}

}  // namespace eng
