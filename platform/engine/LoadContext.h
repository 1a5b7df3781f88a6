#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;
class Template;

/// What the scene loader knows while it writes fields: where it is (for error messages) and how to
/// resolve "@path" references and "$Name" templates.
class LoadContext {
 public:
  std::string file;
  std::string objectPath;  // used when `object` is null
  const SceneObject* object = nullptr;
  std::string field;

  std::function<SceneObject*(std::string_view path)> resolveObject;
  std::function<std::shared_ptr<const Template>(std::string_view name)> resolveTemplate;

  /// Records an error naming the file, object path and field.
  void Error(std::string_view message);
  const std::vector<std::string>& Errors() const { return errors_; }
  bool HasErrors() const { return !errors_.empty(); }

 private:
  std::vector<std::string> errors_;
};

}  // namespace eng
