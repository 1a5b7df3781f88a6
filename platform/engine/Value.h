#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace eng {

class Value;
using ValueList = std::vector<Value>;

/// A dynamically typed value: operation arguments, reflected field reads and scenario expressions.
class Value {
 public:
  using Storage = std::variant<std::monostate, bool, int, double, std::string, ObjectRef, Ref<Component>,
                               Vec3, Color, std::shared_ptr<const ValueList>>;

  Value() = default;
  Value(bool v) : v_(v) {}                    // NOLINT
  Value(int v) : v_(v) {}                     // NOLINT
  Value(float v) : v_(double(v)) {}           // NOLINT
  Value(double v) : v_(v) {}                  // NOLINT
  Value(std::string v) : v_(std::move(v)) {}  // NOLINT
  Value(const char* v) : v_(std::string(v)) {}  // NOLINT
  Value(ObjectRef v) : v_(v) {}               // NOLINT
  Value(Ref<Component> v) : v_(v) {}          // NOLINT
  Value(Vec3 v) : v_(v) {}                    // NOLINT
  Value(Color v) : v_(v) {}                   // NOLINT
  Value(ValueList v) : v_(std::make_shared<const ValueList>(std::move(v))) {}  // NOLINT

  bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }
  bool IsBool() const { return std::holds_alternative<bool>(v_); }
  bool IsNumber() const { return std::holds_alternative<int>(v_) || std::holds_alternative<double>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  bool IsObject() const { return std::holds_alternative<ObjectRef>(v_); }
  bool IsComponent() const { return std::holds_alternative<Ref<Component>>(v_); }
  bool IsList() const { return std::holds_alternative<std::shared_ptr<const ValueList>>(v_); }

  bool AsBool() const;
  int AsInt() const;
  double AsNumber() const;
  const std::string& AsString() const;
  /// The object, also the object of a component value; null when neither or gone.
  SceneObject* AsObject() const;
  Component* AsComponent() const;
  const ValueList& AsList() const;
  const Storage& Raw() const { return v_; }

  /// Readable form for logs and the scenario runner ("true", "3", "2.5", "\"text\"", "<Canvas/Panel>").
  std::string ToString() const;

 private:
  Storage v_;
};

}  // namespace eng
