/*
 * Turns the content's clip list into clips looked up by name. Load checks each entry by itself, so
 * a bad one does not cost the others. Get always returns a clip, making a silent one on the first
 * request for an unknown asset and keeping it. Its references point into the maps and hold until
 * the next Load.
 */
#include "platform/audio/AudioClipRegistry.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ContentName.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"

namespace eng {

void AudioClipRegistry::Load(const std::string& contentDir) {
  file_ = contentDir + "/audio/clips.json";
  // Cleared before reading, so a list that cannot be read leaves no clips from an earlier load.
  clips_.clear();
  silent_.clear();
  const std::optional<nlohmann::json> read = JsonFile::ReadOrReport(file_);
  if (!read) return;
  const nlohmann::json& doc = *read;
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
    Log::Error(file_ + ": expected {\"clips\": {\"shot\": {\"file\": \"shot.wav\", \"length\": 0.4}, ...}}");
    return;
  }
  for (const auto& [name, entry] : doc["clips"].items()) {
    const std::string where = file_ + ": clip " + ContentName::Quoted(name);
    if (!ContentName::IsPlain(name)) {
      Log::Error(where + " is not a plain name");
      continue;
    }
    // The type is tested before the value is read, because get throws on a value that is not a
    // number.
    if (!entry.is_object() || !entry.contains("length") || !entry["length"].is_number() ||
        !(entry["length"].get<double>() >= 0 && entry["length"].get<double>() <= kMaxLengthSeconds)) {
      Log::Error(where + " needs a \"length\" in seconds, 0 to " + std::to_string(int(kMaxLengthSeconds)));
      continue;
    }
    if (entry.contains("file") && (!entry["file"].is_string() || !ContentName::IsPlain(entry["file"].get<std::string>()))) {
      Log::Error(where + ": \"file\" must be a file name in quotes, inside the audio folder");
      continue;
    }
    clips_[name] = AudioClip{name, entry.value("file", std::string()), entry["length"].get<double>()};
  }
}

bool AudioClipRegistry::Has(const std::string& name) const { return clips_.contains(name); }

const AudioClip& AudioClipRegistry::Get(const AssetId& id) {
  if (id.kind == "audio")
    if (const auto it = clips_.find(id.name); it != clips_.end()) return it->second;
  // The kind is part of the key, so assets of two kinds sharing a name each get their own warning.
  const std::string key = id.kind + ":" + id.name;
  auto it = silent_.find(key);
  if (it == silent_.end()) {
    if (id.kind != "audio") Log::Warning("Audio: \"" + key + "\" is not an audio clip; it plays silent");
    else Log::Warning("Audio: no clip \"" + id.name + "\" in " + file_ + "; it plays silent");
    it = silent_.emplace(key, AudioClip{id.name, "", 0}).first;
  }
  return it->second;
}

}  // namespace eng
