#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Handle.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Value.h"

namespace eng {

class Collider;
struct Collision;
struct TypeInfo;

/// Base of every component. Hooks run only while the component is enabled and its object is active
/// in the hierarchy (OnCreate runs once the object is first active, whether enabled or not).
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionBegin(Collision&) {}
  virtual void OnAppPause(bool) {}
  virtual void OnAppQuit() {}
  virtual void OnDraw() {}

  SceneObject& Object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  const TypeInfo& Type() const { return *type_; }
  Engine& GetEngine() const { return object_->GetEngine(); }

  bool Enabled() const { return enabled_; }
  /// Enables or disables the component (OnEnable/OnDisable run if its object is active).
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy() && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }
  bool IsStarted() const { return started_; }

  /// Starts a timed sequence hosted on this component; its first step runs at once.
  SequenceHandle StartSequence(Sequence sequence);
  /// Starts the registered sequence operation `name` of this component with one argument.
  SequenceHandle StartSequence(std::string_view name, const Value& arg = {});
  /// Stops one sequence (no effect when it has already ended).
  void StopSequence(SequenceHandle handle);
  /// Stops every sequence hosted on this component.
  void StopAllSequences();
  /// Calls the registered operation `name` of this component after `seconds` of game time.
  void Invoke(std::string_view name, double seconds);
  /// Cancels the pending delayed calls of `name` (all of them when empty).
  void CancelInvoke(std::string_view name = {});
  /// Whether a delayed call of `name` is pending.
  bool IsInvoking(std::string_view name) const;

 private:
  friend class Engine;
  friend class SceneObject;
  friend class SequenceScheduler;
  friend class SceneBuilder;
  friend bool IsComponentAlive(const Component*);

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint64_t serial_ = 0;  // creation order, breaks ties of execution order
  int runningSequences_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
};

template <class T>
Ref<T>::Ref(T* component) : object_(component ? &component->Object() : nullptr), ptr_(component) {}

}  // namespace eng

#include "platform/engine/SceneObject.inl"
