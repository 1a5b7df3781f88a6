#pragma once

#include "platform/engine/EngineSystem.h"

namespace client {

/// The desktop client's place in every engine's frame: before input sampling the window's events
/// are fed in, at the draw stage the frame is drawn, at the frame's end it is shown. It does nothing
/// unless a ClientApp is running, and then serves whichever engine runs, the client's own or the one a
/// scenario script (--script) makes.
class ClientFrameSystem : public eng::EngineSystem {
 public:
  explicit ClientFrameSystem(eng::Engine& engine);
  ~ClientFrameSystem() override;

  void OnFrameStart() override;
  void OnDrawFrame() override;
  void OnFrameEnd() override;

 private:
  eng::Engine& engine_;
};

}  // namespace client
