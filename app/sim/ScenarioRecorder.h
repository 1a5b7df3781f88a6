#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/input/InputEvent.h"

namespace eng {
class Engine;
}

namespace sim {

/// Records a game as it is played into a scenario script that sniper-sim replays to the same state:
/// a header with the content version, the seed, the wall clock, every key of the starting store, the
/// screen and the first scene; then, frame by frame, the input that reached the engine through
/// eng::BackendInput and each frame's length; last the state digest and "recording end". What it
/// writes is plain runner statements (docs/scenarios.md, "Recording and replaying").
///
/// The recorded game runs on what the file can say exactly: frame lengths to a tenth of a millisecond
/// (FrameLength) and a wall clock that stands still between whole-second steps, each written down.
class ScenarioRecorder : public eng::InputListener {
 public:
  struct Setup {
    std::string path;
    std::string contentDir = SNIPER_CONTENT_DIR;
    std::uint64_t seed = 1;
    long digestEvery = 0;  // also check the digest every this many frames (0: only at the end)
  };

  /// Opens the file and starts hearing the engine's input; null, with `error`, when it cannot be written.
  static std::unique_ptr<ScenarioRecorder> Open(Setup setup, std::string& error);
  ~ScenarioRecorder() override;
  ScenarioRecorder(const ScenarioRecorder&) = delete;
  ScenarioRecorder& operator=(const ScenarioRecorder&) = delete;

  /// The length a frame of `realDt` seconds is played and recorded at: tenths of a millisecond.
  static double FrameLength(double realDt);

  /// Writes the header for a fresh engine about to load the scene `sceneIndex`; pins the wall clock to
  /// the system's time and seeds the random numbers.
  void Begin(int sceneIndex);
  /// Before a frame: the wall clock catches up with the system's, in whole seconds.
  void BeforeFrame();
  /// After a frame of `seconds` (a FrameLength): its input, then its length.
  void AfterFrame(const eng::Engine& engine, double seconds);
  /// Writes the final digest and "recording end" and closes the file.
  void Finish(const eng::Engine& engine);

  const std::string& Path() const { return setup_.path; }
  /// Bytes written so far.
  std::uint64_t Size() const { return written_; }

  void OnInput(const eng::InputEvent& event) override;
  /// The keys the desktop names for an on-screen control, given in this frame; the replay names the same.
  void ControlHint(const std::string& control, const std::string& keys);

 private:
  explicit ScenarioRecorder(Setup setup);
  void Line(const std::string& text);
  void CloseFrameLine();
  void CheckScreen();

  Setup setup_;
  std::ofstream out_;
  std::string pending_;    // this frame's statements, written before its length
  std::string frameLine_;  // "frame-ms ..." of the frames since the last statement
  int framesOnLine_ = 0;
  std::map<std::string, float, std::less<>> engineAxes_;
  int screenWidth_ = 0, screenHeight_ = 0;
  std::int64_t systemStart_ = 0, clockStart_ = 0;  // local times, seconds
  std::uint64_t written_ = 0;
  long framesSinceFlush_ = 0;
  bool finished_ = false;
};

}  // namespace sim
