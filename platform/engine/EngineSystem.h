#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Engine;
class SceneObject;

/// A kit's hook into the frame (physics step, input sampling, audio, store flushing, drawing).
/// Every registered system is created with each Engine.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Stage 2: sample input.
  virtual void OnFrameStart() {}
  /// Stage 4: one fixed step, after the components' OnFixedUpdate.
  virtual void OnFixedStep(double) {}
  /// After OnLateUpdate, before drawing.
  virtual void OnLateFrame() {}
  /// Stage 9 (desktop client only).
  virtual void OnDrawFrame() {}
  /// After queued destroys and any scene load.
  virtual void OnFrameEnd() {}
  virtual void OnBeforeSceneLoad() {}
  virtual void OnAppPause(bool) {}
  virtual void OnAppQuit() {}
  /// An object is about to be freed.
  virtual void OnObjectDestroyed(SceneObject&) {}
};

/// Registry of system factories; REGISTER_SYSTEM adds one next to its class.
class SystemRegistry {
 public:
  struct Entry {
    int order;
    std::function<std::unique_ptr<EngineSystem>(Engine&)> create;
  };
  static std::vector<Entry>& Entries();
  static bool Add(int order, std::function<std::unique_ptr<EngineSystem>(Engine&)> create);
};

}  // namespace eng

/// Registers an engine system; it is constructed with `Type(Engine&)` for every engine.
#define REGISTER_SYSTEM(Type, Order)                                                        \
  [[maybe_unused]] static const bool kSystem_##Type = ::eng::SystemRegistry::Add(           \
      Order, [](::eng::Engine& e) -> std::unique_ptr<::eng::EngineSystem> { return std::make_unique<Type>(e); })
