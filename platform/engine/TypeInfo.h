#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Sequence.h"
#include "platform/engine/Value.h"

namespace eng {

class Component;
class LoadContext;

/// The argument an operation takes.
enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* ToString(ArgKind kind);

/// A registered operation: called by persistent calls, delayed calls, start-by-name and the runner.
struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  bool isSequence = false;
  /// A finger's press on a control (a button's click, an on-screen control going down): the scenario
  /// runner carries it out only on a control a finger could reach.
  bool isPress = false;
  /// Calls the operation; a sequence operation returns its (not yet started) sequence.
  std::function<Sequence(Component&, const Value&)> invoke;
};

/// A registered public field: read as a Value, written from scene-file JSON.
struct FieldInfo {
  std::string name;
  std::function<Value(const Component&)> get;
  /// Writes the field; on a bad value reports through the context and returns false.
  std::function<bool(Component&, const nlohmann::json&, LoadContext&)> set;
};

/// Everything the engine knows about a component type.
struct TypeInfo {
  std::string name;
  /// Its place in the registry, from 0 in the order of registration: a key for tables kept per type.
  size_t index = 0;
  int order = 0;  // execution order: lower runs first
  std::type_index cppType = typeid(void);
  std::type_index baseType = typeid(void);
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  bool hasFixedUpdate = false;
  bool hasDraw = false;

  /// The field `name` of this type or a base; null when absent.
  const FieldInfo* Field(std::string_view name) const;
  /// The operation `name` of this type or a base; null when absent.
  const OperationInfo* Operation(std::string_view name) const;
  /// True for this type and every type derived from it.
  bool IsA(const TypeInfo& other) const;
};

}  // namespace eng
