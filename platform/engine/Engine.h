#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Handle.h"
#include "platform/engine/InvokeQueue.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SequenceScheduler.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"

namespace eng {

struct EngineConfig {
  std::string contentDir = SNIPER_CONTENT_DIR;
};

/// The world: every scene object, the frame loop, scenes, sequences and delayed calls.
/// One engine is current at a time; game code reaches it through Engine::Current().
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  /// Runs one frame of `realDt` seconds of real time, stage by stage.
  void Frame(double realDt);

  // Objects.
  /// Creates an empty active object at the root, or under `parent`.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Queues the object (and its children) for destruction at the end of the frame.
  void Destroy(SceneObject* object);
  /// Queues one component for destruction at the end of the frame.
  void Destroy(Component* component);
  /// Keeps the object's root across scene loads.
  void DontDestroyOnLoad(SceneObject* object);
  /// Copies a template into the scene at a position and rotation; the copy is named "<name>(Clone)".
  SceneObject* Instantiate(const TemplateRef& templ, const Vec3& position, const Quat& rotation,
                           SceneObject* parent = nullptr);
  SceneObject* Instantiate(const TemplateRef& templ) { return Instantiate(templ, Vec3(0), Quat(1, 0, 0, 0)); }
  /// A template file of content/templates by name (cached); null with an error line when absent.
  std::shared_ptr<const Template> LoadTemplate(std::string_view name);

  // Lookup.
  /// The first active object called `name`, or at the path "Root/Child/Leaf"; null when none.
  SceneObject* Find(std::string_view path) const;
  /// Like Find, but also inactive objects.
  SceneObject* FindIncludingInactive(std::string_view path) const;
  /// The first active object with the tag.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  /// The first component of type T on an active object (scene order, persistent objects first).
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;
  /// Every live object in scene order.
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

  // Parts.
  FrameTime& time() { return time_; }
  const FrameTime& time() const { return time_; }
  SceneManager& Scenes() { return scenes_; }
  SequenceScheduler& Sequences() { return sequences_; }
  InvokeQueue& Invokes() { return invokes_; }
  const EngineConfig& Config() const { return config_; }
  template <class T>
  T* GetSystem() const;

  // Application events, sent to every component and system.
  void SendAppPause(bool paused);
  void SendAppQuit();

  /// Layer number of a layer name from content/layers.json, or -1.
  int LayerFromName(std::string_view name) const;
  std::string LayerName(int layer) const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;
  friend class SceneBuilder;

  SceneObject* NewObject(std::string name);
  void Attach(std::vector<std::unique_ptr<SceneObject>> built, bool executionOrder);
  void Track(Component* c);
  Component* AddComponentTo(SceneObject& object, const TypeInfo& type);
  void ObjectActivated(SceneObject& object);
  void ObjectDeactivated(SceneObject& object);
  void ComponentEnabledChanged(Component& c, bool enabled);
  void RunCreate(Component* c);
  void RunStarts();
  void RunFixedSteps();
  void RunHook(std::vector<Component*>& list, bool& dirty, void (Component::*hook)());
  void ProcessDestroys();
  void FreeObjects(std::vector<SceneObject*> doomed);
  void UnloadScene();
  void LoadLayers();

  static Engine* current_;

  EngineConfig config_;
  FrameTime time_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_, drawers_;
  bool updatersDirty_ = false, lateDirty_ = false, fixedDirty_ = false, drawDirty_ = false;
  std::vector<Component*> pendingStart_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<Component*> snapshot_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::pair<std::string, int>> layers_;
  std::vector<std::pair<std::string, std::shared_ptr<const Template>>> templateCache_;
  SceneManager scenes_;
  SequenceScheduler sequences_;
  InvokeQueue invokes_;
  uint64_t nextSerial_ = 1;
  double fixedAccumulator_ = 0;
};

template <class T>
T* Engine::FindComponent(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (o->IsDestroyRequested() || (!includeInactive && !o->ActiveInHierarchy())) continue;
    if (T* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindComponents(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& o : objects_) {
    if (o->IsDestroyRequested() || (!includeInactive && !o->ActiveInHierarchy())) continue;
    for (const auto& c : o->Components())
      if (!c->IsDestroyed())
        if (T* t = ComponentCast<T>(c.get())) found.push_back(t);
  }
  return found;
}

template <class T>
T* Engine::GetSystem() const {
  for (const auto& s : systems_)
    if (T* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

}  // namespace eng
