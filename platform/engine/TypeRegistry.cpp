/*
 * Collects component types in two stages. Registered types wait in pending_ until a lookup calls
 * Finalize, which runs their reflection, files them in both maps and links them to their bases.
 * byName_ owns each TypeInfo, while byType_ and the base links only point at it. Field, operation
 * and IsA queries then walk those base links upward.
 */
#include "platform/engine/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Finalize() {
  if (pending_.empty()) return;
  // The batch is moved out first, so a lookup made from inside a reflect callback finds pending_
  // empty and does not start the same batch again.
  std::vector<Pending> batch = std::move(pending_);
  pending_.clear();
  for (Pending& p : batch) {
    p.reflect(*p.info);
    if (byName_.contains(p.info->name)) {
      // Two classes under one name would leave scene files ambiguous: a programmer error.
      std::fprintf(stderr, "component type name \"%s\" is registered twice (%s and %s)\n", p.info->name.c_str(),
                   byName_.find(p.info->name)->second->cppType.name(), p.info->cppType.name());
      std::abort();
    }
    // The raw pointer is taken before ownership moves into byName_; the TypeInfo itself stays at
    // the same address, so the pointer remains valid.
    TypeInfo* raw = p.info.get();
    byType_[raw->cppType] = raw;
    byName_[raw->name] = std::move(p.info);
  }
  // Bases are linked after the whole batch is filed, so a derived type may register before its
  // base. Earlier types are linked again too, in case their base came in this batch. An
  // unregistered base leaves null, which ends the walks.
  for (auto& [name, info] : byName_) {
    auto it = byType_.find(info->baseType);
    info->base = it == byType_.end() ? nullptr : it->second;
  }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Finalize();
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Finalize();
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  Finalize();
  std::vector<const TypeInfo*> all;
  for (auto& [name, info] : byName_) all.push_back(info.get());
  return all;
}

void TypeRegistry::FailUnregistered(const char* cppName) {
  std::fprintf(stderr, "component type %s is not registered (REGISTER_COMPONENT missing)\n", cppName);
  std::abort();
}

// The search starts at the type itself, so a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::Field(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::Operation(std::string_view opName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const OperationInfo& op : t->operations)
      if (op.name == opName) return &op;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const char* ToString(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
  }
  return "none";
}

}  // namespace eng
