#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace eng {

class Engine;
class Component;
struct TypeInfo;

/// A node of the scene: name, tag, layer, active flag, transform and an ordered list of components.
/// Created and destroyed only through the Engine.
class SceneObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  /// Sets the layer (0 to 31; anything else is refused with an error line).
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object; components are created, enabled and disabled as the hierarchy changes.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* Parent() const { return transform_.Parent() ? &transform_.Parent()->Object() : nullptr; }
  /// Full path from the root, "Canvas/Pause Panel".
  std::string Path() const;

  Engine& GetEngine() const { return engine_; }
  bool IsPersistent() const;
  /// True once Destroy was requested (the object goes at the end of the frame).
  bool IsDestroyRequested() const { return destroyRequested_; }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// Adds a component of a registered type; its hooks run as the object's state requires.
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* AddComponent();
  /// First live component of type T (or derived from it).
  template <class T>
  T* GetComponent() const;
  /// First live component whose registered type is `typeName` (or derives from it).
  Component* GetComponent(std::string_view typeName) const;
  /// First component of type T on this object or its descendants (depth-first).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// First component of type T on this object or its nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const;
  /// Whether this object is `root` or lies anywhere below it.
  bool IsDescendantOf(const SceneObject& root) const;

  /// The scene-file description this object was built from (null for objects made in code).
  const std::shared_ptr<const nlohmann::json>& Source() const { return source_; }

  uint32_t Slot() const { return slot_; }
  uint64_t Id() const { return id_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class SceneBuilder;
  void HierarchyChanged(bool wasActive);
  void RefreshActive(bool parentActive);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool attached_ = false;  // part of the running world (false while a scene file is being built)
  bool destroyRequested_ = false;
  bool persistent_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const nlohmann::json> source_;
  uint32_t slot_ = 0;
  uint64_t id_ = 0;
};

}  // namespace eng
