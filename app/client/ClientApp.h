#pragma once

#include <memory>

#include "app/client/ClientOptions.h"
#include "app/client/FrameTimes.h"
#include "app/client/Letterbox.h"
#include "platform/render/gl/DrawStats.h"
#include "platform/render/gl/FrameOverlay.h"
#include "platform/render/gl/PngFile.h"

namespace eng {
class Engine;
class GlRenderer;
}  // namespace eng

namespace client {

class SdlInput;
class Window;

/// The desktop game: a window, the engine on the real clock, the renderer, sound and input.
/// Quits on the window's close button or when the game asks to, writing the saved progress first.
class ClientApp {
 public:
  explicit ClientApp(ClientOptions options);
  ~ClientApp();
  ClientApp(const ClientApp&) = delete;
  ClientApp& operator=(const ClientApp&) = delete;

  /// Runs until the game quits; the process's exit code.
  int Run();

  /// Opens the store, the window, the engine, sound and the renderer and loads the first scene;
  /// false, with the reason printed, when one of them cannot start.
  bool Start();
  /// One frame: input, the engine's frame of `realDt` seconds, drawing and the screenshot.
  void Frame(double realDt);
  /// Writes the saved progress, tells the game it quits, closes sound and the window.
  void Shutdown();

  eng::Engine& GetEngine() { return *engine_; }
  SdlInput& Input() { return *input_; }
  eng::GlRenderer& Renderer() { return *renderer_; }
  /// Where the game's screen is in the window now.
  const Letterbox& View() const { return view_; }
  bool Running() const { return running_; }
  /// What the last frame cost the renderer.
  const eng::DrawStats& LastStats() const { return lastStats_; }
  /// Keeps a picture of the next frame drawn (before it is shown); see Captured.
  void CaptureNextFrame() { captureNext_ = true; }
  /// The picture kept by CaptureNextFrame (RGB, top row first); empty until one is taken.
  const eng::PngFile::Image& Captured() const { return captured_; }

 private:
  void HandleEvents();
  void UpdateView();
  eng::FrameOverlay Overlay() const;
  void ImmediatePass();
  bool WriteScreenshot() const;
  int SceneIndex() const;

  ClientOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::GlRenderer> renderer_;
  std::unique_ptr<SdlInput> input_;
  Letterbox view_;
  FrameTimes frameTimes_, workTimes_;
  eng::DrawStats lastStats_;
  bool running_ = false;
  bool showFps_ = false;
  bool screenshotTaken_ = false;
  bool captureNext_ = false;
  eng::PngFile::Image captured_;
  bool failed_ = false;
  bool sdlStarted_ = false;
};

}  // namespace client
