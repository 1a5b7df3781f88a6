/*
 * Fills a map of texture sizes by name from a JSON file, checking each entry on its own so that
 * one bad entry does not cost the others. Get adds names that are missing.
 */
#include "platform/render/RenderTextureRegistry.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ContentName.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {

// Checked as 64-bit before Load narrows it to int. Strings and fractions such as 256.5 fail the
// integer test.
bool IsSize(const nlohmann::json& j) { return j.is_number_integer() && j.get<int64_t>() > 0 && j.get<int64_t>() <= 8192; }

}  // namespace

void RenderTextureRegistry::Load(const std::string& contentDir) {
  file_ = contentDir + "/render_textures.json";
  // Cleared before reading, so a failed load leaves an empty registry, not the previous list.
  textures_.clear();
  const std::optional<nlohmann::json> read = JsonFile::ReadOrReport(file_);
  if (!read) return;
  const nlohmann::json& doc = *read;
  if (!doc.is_object() || !doc.contains("textures") || !doc["textures"].is_object()) {
    Log::Error(file_ + ": expected {\"textures\": {\"MiniMap\": {\"width\": 256, \"height\": 256}, ...}}");
    return;
  }
  for (const auto& [name, entry] : doc["textures"].items()) {
    // value() throws on anything but an object, hence the order of the tests; a missing key
    // becomes null, which IsSize refuses.
    if (!entry.is_object() || !IsSize(entry.value("width", nlohmann::json())) ||
        !IsSize(entry.value("height", nlohmann::json()))) {
      Log::Error(file_ + ": texture " + ContentName::Quoted(name) + " needs a \"width\" and a \"height\" in pixels, 1 to 8192");
      continue;
    }
    Define(name, entry["width"].get<int>(), entry["height"].get<int>());
  }
}

void RenderTextureRegistry::Define(const std::string& name, int width, int height) {
  textures_[name] = RenderTexture{name, width, height};
}

const RenderTexture* RenderTextureRegistry::Find(std::string_view name) const {
  const auto it = textures_.find(name);
  return it != textures_.end() ? &it->second : nullptr;
}

const RenderTexture& RenderTextureRegistry::Get(const AssetId& id) {
  if (const RenderTexture* t = Find(id.name)) return *t;
  Log::Warning("Render: no texture \"" + id.name + "\" in " + file_ + "; made at 256 x 256");
  // Storing the default makes the next Get find it, so the warning is not repeated until Load
  // clears the map.
  return textures_.emplace(id.name, RenderTexture{id.name}).first->second;
}

}  // namespace eng
