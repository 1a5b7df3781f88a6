#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/client/AdOverlayView.h"
#include "app/client/ClientOptions.h"
#include "app/client/DisplaySettings.h"
#include "app/client/FrameTimes.h"
#include "app/client/ScreenView.h"
#include "platform/render/gl/DrawStats.h"
#include "platform/render/gl/FrameOverlay.h"
#include "platform/render/gl/PngFile.h"
#include "platform/render/gl/SpriteAtlasImage.h"

namespace eng {
class ClipBank;
class Engine;
class GlRenderer;
}  // namespace eng

namespace sim {
class ScenarioRecorder;
}

namespace client {

class SdlInput;
class Window;

/// The desktop game: a window, the engine on the real clock, the renderer, sound and input.
/// Quits on the window's close button or when the game asks to, writing the saved progress first.
/// With --script a scenario script drives the frames instead (its runner makes the engine) and the
/// client draws and sounds them as they come, at the script's pace in real time.
class ClientApp {
 public:
  explicit ClientApp(ClientOptions options);
  ~ClientApp();
  ClientApp(const ClientApp&) = delete;
  ClientApp& operator=(const ClientApp&) = delete;

  /// Written to the log once the first frame is on screen (the start-up benchmark waits for it).
  static constexpr const char* kFirstFrameLine = "Client: the first frame is on screen";

  /// The client that is running (started and not shut down), or null.
  static ClientApp* Running() { return running_; }

  /// Runs until the game quits (or the script ends); the process's exit code.
  int Run();

  /// Opens the store, the window, sound and the renderer, makes the engine and loads the first
  /// scene; false, with the reason printed, when one of them cannot start.
  bool Start();
  /// One frame of `realDt` seconds of the client's own engine.
  void Frame(double realDt);
  /// Writes the saved progress, tells the game it quits, closes sound and the window.
  void Shutdown();

  // The engine's frame calls these through ClientFrameSystem.
  /// A new engine: the client takes it on (sound, input) if it has none.
  void Attach(eng::Engine& engine);
  /// An engine goes away.
  void Detach(eng::Engine& engine);
  /// Whether `engine` is the one the client shows.
  bool Serves(const eng::Engine& engine) const { return engine_ == &engine; }
  /// Before input sampling: the window's events, the screen size, this frame's input.
  void BeforeInput();
  /// The draw stage: the frame, and a picture of it when one is due.
  void Draw();
  /// The frame's end: the frame shown in the window.
  void Show();

  eng::Engine& GetEngine() { return *engine_; }
  SdlInput& Input() { return *input_; }
  eng::GlRenderer& Renderer() { return *renderer_; }
  /// The game's screen in the window now.
  const ScreenView& View() const { return view_; }
  /// The ad test overlays as last drawn.
  const AdOverlayView& Ads() const { return ads_; }
  /// What is drawn over the interface this frame: tints, the crosshair, ad boxes, frame times.
  eng::FrameOverlay Overlay() const;
  /// Whether the window is fullscreen, and whether the frame times show.
  bool Fullscreen() const;
  bool ShowsFrameTimes() const { return showFps_; }
  /// What the last frame cost the renderer.
  const eng::DrawStats& LastStats() const { return lastStats_; }
  /// Keeps a picture of the next frame drawn (before it is shown); see Captured.
  void CaptureNextFrame() { captureNext_ = true; }
  /// The picture kept by CaptureNextFrame (RGB, top row first); empty until one is taken.
  const eng::PngFile::Image& Captured() const { return captured_; }

 private:
  void StartMakingSounds();
  void OpenSound();
  bool OpenWindow();
  /// Makes the client's engine and loads the scene `index` (below 0: the one asked for).
  bool OpenGame(int index);
  bool StartRecorder(const std::string& path);
  void ToggleRecording();
  int RunScript();
  void HandleEvents();
  void SetInBackground(bool background);
  void UpdateView();
  void ImmediatePass();
  bool WriteScreenshot() const;
  int SceneIndex() const;
  // Brings the window, the world's resolution and the frame-time overlay to the display settings.
  void ApplyDisplay();

  static ClientApp* running_;

  ClientOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<eng::GlRenderer> renderer_;
  std::future<eng::SpriteAtlasImage> atlas_;  // painted on workers while the window opens
  std::shared_ptr<eng::ClipBank> sounds_;
  std::unique_ptr<eng::Engine> ownEngine_;
  eng::Engine* engine_ = nullptr;  // the engine shown: the client's own or a script's
  std::unique_ptr<SdlInput> input_;
  ScreenView view_;
  AdOverlayView ads_;
  FrameTimes frameTimes_, workTimes_;
  eng::DrawStats lastStats_;
  uint64_t frameStart_ = 0;
  uint64_t lastShown_ = 0;
  bool active_ = false;
  bool soundPending_ = false;
  bool windowClosed_ = false;
  bool inBackground_ = false;
  int bindingsRevision_ = -1;  // the input system's bindings revision the input follows
  std::map<std::string, std::string> hints_;  // the keys of the on-screen controls told to the input system
  bool showFps_ = false;
  std::optional<DisplaySettings> display_;
  bool screenshotTaken_ = false;
  bool captureNext_ = false;
  bool firstShown_ = false;
  eng::PngFile::Image captured_;
  bool failed_ = false;
  std::unique_ptr<sim::ScenarioRecorder> recorder_;
  bool toggleRecording_ = false;
  bool quitDue_ = false;
  bool sdlStarted_ = false;
};

}  // namespace client
