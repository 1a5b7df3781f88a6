#pragma once

#include "platform/engine/ComponentCast.h"
#include "platform/engine/TypeRegistry.h"

namespace eng {

template <class T>
T* SceneObject::AddComponent() {
  return static_cast<T*>(AddComponent(TypeRegistry::Instance().Of<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (T* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.Children())
    if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
  for (Transform* child : transform_.Children()) child->Object().GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->Parent())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace eng
