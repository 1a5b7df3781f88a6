/*
 * Joins the loader's current position and a message into one stored line, such as a.json: object
 * "Car/Door", field "Light.range": expected a list, omitting empty parts.
 */
#include "platform/engine/LoadContext.h"

#include "platform/engine/SceneObject.h"

namespace eng {

void LoadContext::Error(std::string_view message) {
  std::string line = file.empty() ? std::string("<scene>") : file;
  const std::string path = object ? object->Path() : objectPath;
  if (!path.empty()) line += ": object \"" + path + "\"";
  if (!field.empty()) line += ", field \"" + field + "\"";
  line += ": ";
  line += message;
  errors_.push_back(std::move(line));
}

}  // namespace eng
