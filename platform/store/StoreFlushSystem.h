#pragma once

#include "platform/engine/EngineSystem.h"

namespace eng {

/// Writes the saved progress store out: within a second of any change, at application pause and quit,
/// and before a scene load, so a killed process loses at most the last second.
class StoreFlushSystem : public EngineSystem {
 public:
  explicit StoreFlushSystem(Engine& engine) : engine_(engine) {}
  void OnFrameEnd() override;
  void OnBeforeSceneLoad() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

 private:
  Engine& engine_;
};

}  // namespace eng
