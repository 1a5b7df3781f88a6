/*
 * Keeps the ordered list of scene names and swaps the running scene for another. Load and
 * LoadAsync only check and record a request; ProcessPending carries it out later, while LoadNow
 * does so inside the call. These paths all end in Activate, which builds the new scene completely
 * before it unloads the current one, so a failed build leaves the world as it was. LoadBuildList
 * has to succeed first, since every index is checked against the list it fills.
 */
#include "platform/engine/SceneManager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ContentName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneBuilder.h"

namespace eng {

bool SceneManager::LoadBuildList() {
  // Emptied first, so after a failed read SceneCount is 0 and every load request is refused.
  scenes_.clear();
  const std::string file = engine_.Config().contentDir + "/scenes/build.json";
  // An engine without content (unit tests) has no scenes.
  const std::optional<nlohmann::json> doc = JsonFile::ReadOrReport(file);
  if (!doc) return false;
  const nlohmann::json& j = *doc;
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    Log::Error(file + ": expected {\"scenes\": [\"MainMenu\", \"Level01\", ...]}");
    return false;
  }
  for (const auto& s : j["scenes"]) {
    if (!s.is_string() || !ContentName::IsPlain(s.get<std::string>())) {
      Log::Error(file + ": every scene entry must be a plain scene name");
      // One bad entry drops the whole list: a build index is a position in it, and skipping an
      // entry would shift those after it.
      scenes_.clear();
      return false;
    }
    scenes_.push_back(s.get<std::string>());
  }
  return true;
}

int SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::NameAt(int index) const {
  static const std::string none;
  return index >= 0 && index < SceneCount() ? scenes_[static_cast<size_t>(index)] : none;
}

bool SceneManager::Load(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Error("LoadScene: no scene \"" + std::string(name) + "\" in the build list");
    return false;
  }
  return Load(index);
}

bool SceneManager::Load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is out of range");
    return false;
  }
  // There is one slot, so a later Load before ProcessPending replaces this request.
  requested_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Error("LoadSceneAsync: no scene \"" + std::string(name) + "\" in the build list");
    return nullptr;
  }
  return LoadAsync(index);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("LoadSceneAsync: build index " + std::to_string(buildIndex) + " is out of range");
    return nullptr;
  }
  async_ = std::make_shared<AsyncLoad>();
  async_->index_ = buildIndex;
  return async_;
}

void SceneManager::ProcessPending() {
  if (async_) {
    // The file is read at activation; until then the load reports how far it may go.
    async_->progress_ = std::min(0.9f, async_->progress_ + 0.3f);
    // Progress reads 0.3, 0.6, then 0.9 on the third call, which also activates the scene if that
    // is allowed.
    if (async_->allowSceneActivation && async_->progress_ >= 0.9f) {
      // Emptied before Activate runs, so a LoadAsync made during activation stays pending instead
      // of being wiped.
      std::shared_ptr<AsyncLoad> load = std::move(async_);
      async_.reset();
      Activate(load->index_);
      load->progress_ = 1;
      load->done_ = true;
    }
  }
  // Comes after the background load: with both pending, both activate and this one ends up current
  // if it succeeds.
  if (requested_ >= 0) {
    const int index = requested_;
    requested_ = -1;
    Activate(index);
  }
}

bool SceneManager::LoadNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is out of range");
    return false;
  }
  return Activate(buildIndex);
}

bool SceneManager::Activate(int index) {
  const std::string& name = scenes_[static_cast<size_t>(index)];
  const std::string relative = "scenes/" + name + ".json";
  const std::string file = engine_.Config().contentDir + "/" + relative;
  JsonFile::Document read = JsonFile::Read(file);
  if (read.status != JsonFile::Status::Ok) {
    Log::Error(read.status == JsonFile::Status::Missing ? relative + ": cannot read the scene file; the current scene stays"
                                                        : read.error + "; the current scene stays");
    return false;
  }
  auto doc = std::make_shared<nlohmann::json>(std::move(read.value));
  // The outgoing scene is still in the world here; this scope keeps new references from resolving
  // to its objects.
  SceneBuilder builder(engine_, relative, SceneBuilder::WorldScope::PersistentOnly);
  if (!builder.BuildScene(doc)) {
    for (const std::string& e : builder.Errors()) Log::Error(e);
    Log::Error(relative + ": the scene was not loaded; the current scene stays");
    return false;
  }
  engine_.UnloadScene();
  currentIndex_ = index;
  // The document's own "name" wins over the build-list name, so CurrentName may be one that
  // IndexOf does not find.
  currentName_ = doc->value("name", name);
  engine_.Attach(builder.TakeObjects(), true);
  ++loadCount_;
  return true;
}

}  // namespace eng
