/*
 * Keeps the system factories in a function-local static list, so registrations made during static
 * initialization find it already constructed.
 */
#include "platform/engine/EngineSystem.h"

namespace eng {

std::vector<SystemRegistry::Entry>& SystemRegistry::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

bool SystemRegistry::Add(int order, std::function<std::unique_ptr<EngineSystem>(Engine&)> create) {
  Entries().push_back({order, std::move(create)});
  return true;
}

}  // namespace eng
