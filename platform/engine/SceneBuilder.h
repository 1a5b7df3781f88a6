#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/LoadContext.h"
#include "platform/engine/Math.h"

namespace eng {

class Engine;
class SceneObject;
class Component;
class Template;

/// Turns scene-file and template JSON into objects, off to the side of the running world: objects
/// are built and their fields written first, and only a build without errors is handed to the engine,
/// so a broken file never leaves a scene half-loaded.
class SceneBuilder {
 public:
  /// `worldScope`: references may also resolve to objects already in the world (all of them for a
  /// copy made during play, only the persistent set for a scene load).
  enum class WorldScope { PersistentOnly, Everything };

  SceneBuilder(Engine& engine, std::string file, WorldScope scope);
  ~SceneBuilder();

  /// Builds every entry of a scene document's "objects".
  bool BuildScene(std::shared_ptr<const nlohmann::json> doc);
  /// Builds one copy of a tree (a template's, or the description an object was loaded from); `owner`
  /// keeps the tree alive. References resolve inside the copy first. Returns its root, null on errors.
  SceneObject* BuildCopy(const nlohmann::json& tree, const std::string& file, std::shared_ptr<const void> owner);

  const std::vector<std::string>& Errors() const { return ctx_.Errors(); }
  /// Hands the built objects over (in file order, parents before children).
  std::vector<std::unique_ptr<SceneObject>> TakeObjects();

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    const std::string* file;
    SceneObject* scope;  // template copy the references are relative to, or null
  };
  struct PendingSet {
    SceneObject* object;
    std::string key;
    const nlohmann::json* value;
    const std::string* file;
    SceneObject* scope;
  };

  SceneObject* BuildObject(const nlohmann::json& j, SceneObject* parent, SceneObject* scope, bool copyRoot,
                           const std::string& file, int depth, const std::shared_ptr<const void>& owner);
  void ApplyObjectKeys(SceneObject& o, const nlohmann::json& j);
  void AddComponents(SceneObject& o, const nlohmann::json& list, SceneObject* scope, const std::string& file);
  void WriteFields();
  void WriteField(Component& c, const std::string& name, const nlohmann::json& value);
  SceneObject* Resolve(std::string_view path, SceneObject* scope) const;
  SceneObject* FindStaged(std::string_view path) const;
  const std::string* Stable(const std::string& file);

  Engine& engine_;
  WorldScope worldScope_;
  LoadContext ctx_;
  std::vector<std::unique_ptr<SceneObject>> staged_;
  std::vector<PendingFields> pendingFields_;
  std::vector<PendingSet> pendingSets_;
  std::vector<std::shared_ptr<const Template>> heldTemplates_;  // keeps template trees alive while building
  std::vector<std::unique_ptr<std::string>> fileNames_;          // stable names for the pending lists
  SceneObject* currentScope_ = nullptr;
};

}  // namespace eng
