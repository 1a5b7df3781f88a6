#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/TypeInfo.h"

namespace eng {

template <class T>
class TypeBuilder;

/// The one registry of component types, their fields and operations. Scene loading, persistent
/// calls, delayed calls, start-by-name and the scenario runner all look types up here.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  /// Records a type; its reflection runs when the registry is first used.
  template <class T>
  bool Register(const char* name, int order, void (*reflect)(TypeBuilder<T>&));

  /// The type called `name`, or null.
  const TypeInfo* Find(std::string_view name);
  /// The type of C++ class `type`, or null.
  const TypeInfo* Find(std::type_index type);
  template <class T>
  const TypeInfo& Of() {
    const TypeInfo* t = Find(std::type_index(typeid(T)));
    if (!t) FailUnregistered(typeid(T).name());
    return *t;
  }
  /// Every registered type, by name.
  std::vector<const TypeInfo*> All();

 private:
  [[noreturn]] static void FailUnregistered(const char* cppName);
  void Finalize();

  struct Pending {
    std::unique_ptr<TypeInfo> info;
    std::function<void(TypeInfo&)> reflect;
  };
  std::vector<Pending> pending_;
  size_t registered_ = 0;
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace eng
