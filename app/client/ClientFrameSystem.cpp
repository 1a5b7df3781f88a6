/*
 * Hands an engine's lifetime and frame stages to the running ClientApp: construction attaches the
 * engine, destruction detaches it, and the frame hooks feed input, draw and show, each looking the
 * app up afresh and acting only when it serves this very engine.
 */
#include "app/client/ClientFrameSystem.h"

#include "app/client/ClientApp.h"
#include "platform/engine/Engine.h"

namespace client {

// Before the input system (10), which samples what is fed in.
REGISTER_SYSTEM(ClientFrameSystem, 5);

ClientFrameSystem::ClientFrameSystem(eng::Engine& engine) : engine_(engine) {
  if (ClientApp* app = ClientApp::Running()) app->Attach(engine_);
}

ClientFrameSystem::~ClientFrameSystem() {
  if (ClientApp* app = ClientApp::Running()) app->Detach(engine_);
}

void ClientFrameSystem::OnFrameStart() {
  if (ClientApp* app = ClientApp::Running(); app && app->Serves(engine_)) app->BeforeInput();
}

void ClientFrameSystem::OnDrawFrame() {
  if (ClientApp* app = ClientApp::Running(); app && app->Serves(engine_)) app->Draw();
}

void ClientFrameSystem::OnFrameEnd() {
  if (ClientApp* app = ClientApp::Running(); app && app->Serves(engine_)) app->Show();
}

}  // namespace client
