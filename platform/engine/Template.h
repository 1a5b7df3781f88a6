#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Handle.h"

namespace eng {

/// An object tree that can be copied into the scene: a file under content/templates, or the
/// description an object of the scene was loaded from.
class Template {
 public:
  Template(std::string name, std::string file, nlohmann::json tree)
      : name_(std::move(name)), file_(std::move(file)), tree_(std::move(tree)) {}
  const std::string& Name() const { return name_; }
  const std::string& File() const { return file_; }
  const nlohmann::json& Tree() const { return tree_; }

 private:
  std::string name_;
  std::string file_;
  nlohmann::json tree_;
};

/// A template field: "$Name" (a template file) or "@path" (an object of the scene, usually inactive).
struct TemplateRef {
  std::shared_ptr<const Template> asset;
  ObjectRef object;
  explicit operator bool() const { return asset || object; }
};

/// An asset name such as "audio:shot" or "sprite:coin".
struct AssetId {
  std::string kind;
  std::string name;
  bool Empty() const { return name.empty(); }
  bool operator==(const AssetId&) const = default;
};

}  // namespace eng
