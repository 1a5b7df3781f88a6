#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/TypeInfo.h"

namespace eng {

/// `component` as a T, or null: what dynamic_cast answers, with every "no" remembered per registered
/// type. A component is always of the class its registered type makes, so a search through many
/// components (every camera of the scene, an object's image) pays for a cast only where one matches.
template <class T>
T* ComponentCast(Component* component) {
  const size_t type = component->Type().index;
  // One table per thread: engines running on several threads share nothing.
  thread_local std::vector<bool> notA;
  if (type < notA.size() && notA[type]) return nullptr;
  T* cast = dynamic_cast<T*>(component);
  if (!cast) {
    if (type >= notA.size()) notA.resize(type + 1);
    notA[type] = true;
  }
  return cast;
}

}  // namespace eng
