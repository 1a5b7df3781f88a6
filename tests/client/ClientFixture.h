#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/client/ClientApp.h"

// The desktop client on the off-screen video driver with a silent sound device, stepped frame by frame
// at 1/60 s (so frames repeat exactly), with its input fed as SDL events.
class ClientTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Starts the client on a scene of a content folder; false when it cannot start. The world is drawn
  // full size unless `worldScale` says otherwise, whatever the driver (the references show the full look),
  // in a window of `window` pixels.
  bool Start(const std::string& contentDir, const std::string& scene, float worldScale = 1,
             glm::ivec2 window = {1024, 576});
  // The client quits and starts again on a scene, on the same store (the saved progress kept).
  bool Restart(const std::string& scene);
  static std::string FixtureContent() { return std::string(SNIPER_TEST_DIR) + "/client/content"; }

  void Frames(int n);
  void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Runs `n` frames and adds up one of the renderer's counts over them (shadow passes, render textures).
  int CountOverFrames(int n, int eng::DrawStats::*count) {
    int total = 0;
    for (int i = 0; i < n; ++i) {
      Frames(1);
      total += app->LastStats().*count;
    }
    return total;
  }
  // The next frame's picture.
  eng::PngFile::Image Capture();
  // Clicks the button on the object at `path`, as the scenario runner does; false when there is none.
  bool Click(const std::string& path);

  // Input as the window would report it; points are game screen pixels (origin bottom-left).
  void Mouse(Uint8 button, bool down, eng::Vec2 screen);
  void MouseMotion(int dx, int dy);
  void Key(SDL_Scancode key, bool down);
  // The screen centre of the widget at `path`.
  eng::Vec2 CentreOf(const std::string& path);

  std::unique_ptr<client::ClientApp> app;

 private:
  bool Launch();
  SDL_Point ToWindow(eng::Vec2 screen) const;

  client::ClientOptions options_;
};
