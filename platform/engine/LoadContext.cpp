#include "platform/engine/LoadContext.h"

namespace eng {

void LoadContext::Error(std::string_view message) {
  std::string line = file.empty() ? std::string("<scene>") : file;
  if (!objectPath.empty()) line += ": object \"" + objectPath + "\"";
  if (!field.empty()) line += ", field \"" + field + "\"";
  line += ": ";
  line += message;
  errors_.push_back(std::move(line));
}

}  // namespace eng
