/*
 * Keeps an object's effective active state in step with its own flag and its ancestors, and
 * answers lookups up the parent chain and among its components. SetActive goes through
 * HierarchyChanged to RefreshActive, which tells the engine of a change and then walks down the
 * children. Until the object is attached, only its own flag is recorded.
 */
#include "platform/engine/SceneObject.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {
  slot_ = ObjectTable::Instance().Add(this, id_);
}

SceneObject::~SceneObject() { ObjectTable::Instance().Remove(slot_); }

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer " + std::to_string(layer) + " of \"" + Path() + "\" is out of range 0 to 31");
    return;
  }
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  HierarchyChanged(wasActive);
}

void SceneObject::HierarchyChanged(bool wasActive) {
  if (!attached_) return;
  const SceneObject* parent = Parent();
  const bool parentActive = !parent || parent->activeInHierarchy_;
  if (wasActive == (activeSelf_ && parentActive) && activeInHierarchy_ == wasActive) return;
  RefreshActive(parentActive);
}

void SceneObject::RefreshActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  // An unchanged object ends the walk: when a parent is hidden, a child whose own flag is off was
  // already inactive, and so was everything below it.
  if (now == activeInHierarchy_) return;
  // Stored before the engine call, so code run from there reads the new state.
  activeInHierarchy_ = now;
  if (now) engine_.ObjectActivated(*this);
  else engine_.ObjectDeactivated(*this);
  // A hook above may have changed this object's state again; children follow what holds now.
  const std::vector<Transform*> children = transform_.Children();
  // Walks a copy of the list, so a hook that adds or removes children does not upset the loop.
  for (Transform* child : children) child->Object().RefreshActive(activeInHierarchy_);
}

std::string SceneObject::Path() const {
  const SceneObject* parent = Parent();
  return parent ? parent->Path() + "/" + name_ : name_;
}

bool SceneObject::IsDescendantOf(const SceneObject& root) const {
  for (const SceneObject* o = this; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}

bool SceneObject::IsPersistent() const {
  const SceneObject* root = this;
  while (root->Parent()) root = root->Parent();
  // Only the root's flag counts; one set on a child has no effect here.
  return root->persistent_;
}

Component* SceneObject::AddComponent(const TypeInfo& type) { return engine_.AddComponentTo(*this, type); }

Component* SceneObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) return nullptr;
  for (const auto& c : components_)
    if (!c->IsDestroyed() && c->Type().IsA(*type)) return c.get();
  return nullptr;
}

}  // namespace eng
