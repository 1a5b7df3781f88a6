/*
 * Turns a game in progress into script text. Open makes the file and registers the recorder as
 * input listener; Begin must come next, since it fixes the clocks and the seed and writes the
 * header. Then each frame runs as BeforeFrame, the input calls, and AfterFrame: statements gather
 * in pending_ and go out ahead of that frame's length, while the lengths of quiet frames share one
 * line in frameLine_. Finish writes what is left and closes the file.
 */
#include "app/sim/ScenarioRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <variant>

#include "app/sim/ContentVersion.h"
#include "app/sim/StateDigest.h"
#include "platform/clock/IsoDateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/input/BackendInput.h"
#include "platform/input/InputCode.h"
#include "platform/store/ProgressStore.h"

namespace sim {
namespace {

constexpr int kFramesPerLine = 30;
constexpr long kFlushFrames = 60;

// A text in quotes with the runner's escapes.
std::string Quote(const std::string& s) {
  std::string quoted = "\"";
  for (const char ch : s) {
    if (ch == '"' || ch == '\\') quoted += '\\';
    // Written as two characters, so the text stays on its line.
    if (ch == '\n') {
      quoted += "\\n";
      continue;
    }
    if (ch == '\t') {
      quoted += "\\t";
      continue;
    }
    quoted += ch;
  }
  return quoted + "\"";
}

// A name as the runner reads it: a bare word, or a text in quotes.
std::string Name(const std::string& s) {
  // A leading digit forces quotes: fire_1 stays bare, 1st and the empty name are quoted. The casts
  // matter because isdigit and isalnum are undefined for negative chars.
  bool word = !s.empty() && !std::isdigit(static_cast<unsigned char>(s[0]));
  for (const char ch : s)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) word = false;
  return word ? s : Quote(s);
}

const char* PhaseWord(eng::TouchPhase phase) {
  switch (phase) {
    case eng::TouchPhase::Began:
      return "begin";
    case eng::TouchPhase::Moved:
      return "move";
    case eng::TouchPhase::Stationary:
      return "stay";
    case eng::TouchPhase::Ended:
      return "end";
    case eng::TouchPhase::Canceled:
      return "cancel";
  }
  return "cancel";
}

std::string Milliseconds(double seconds) {
  // Counts tenths of a millisecond: 0.0167 s is 167 and prints as 16.7, while 0.016 s is 160 and
  // prints as 16.
  const long tenths = std::lround(seconds * 10000);
  return tenths % 10 == 0 ? fmt::format("{}", tenths / 10) : fmt::format("{}.{}", tenths / 10, tenths % 10);
}

}  // namespace

std::unique_ptr<ScenarioRecorder> ScenarioRecorder::Open(Setup setup, std::string& error) {
  std::unique_ptr<ScenarioRecorder> recorder(new ScenarioRecorder(std::move(setup)));
  if (!recorder->out_) {
    error = "cannot write the recording \"" + recorder->setup_.path + "\"";
    return nullptr;
  }
  eng::BackendInput::SetListener(recorder.get());
  return recorder;
}

// Binary mode keeps each newline at one byte on every platform, so the count in written_ matches
// the file.
ScenarioRecorder::ScenarioRecorder(Setup setup)
    : setup_(std::move(setup)), out_(setup_.path, std::ios::binary | std::ios::trunc) {}

ScenarioRecorder::~ScenarioRecorder() { eng::BackendInput::SetListener(nullptr); }

double ScenarioRecorder::FrameLength(double realDt) {
  // The game must be stepped with this value, not the raw one, or the replay drifts: 0.016672 s
  // becomes 167 tenths, 0.0167 s. Lengths are held between 0 and 10 s.
  return static_cast<double>(std::lround(std::clamp(realDt, 0.0, 10.0) * 10000)) / 10000.0;
}

void ScenarioRecorder::Line(const std::string& text) {
  out_ << text << '\n';
  written_ += text.size() + 1;
}

void ScenarioRecorder::ControlHint(const std::string& control, const std::string& keys) {
  pending_ += "control-hint " + Quote(control) + " " + Quote(keys) + "\n";
}

void ScenarioRecorder::Begin(int sceneIndex) {
  // The game sees a clock that stands still between the whole-second steps written down. A clock set
  // beforehand (a test's) is kept and moves on with real time from there.
  if (!eng::WallClock::Instance().IsPinned()) eng::WallClock::Instance().Set(eng::WallClock::SystemNow());
  // Both starts are read after the clock is pinned; they differ when a clock was set beforehand.
  systemStart_ = eng::WallClock::SystemNow();
  clockStart_ = eng::WallClock::Now();
  eng::Random::Seed(setup_.seed);
  // Forgets old values, so the first value of each axis is written, even a zero.
  engineAxes_.clear();
  Line("# A game recorded by `sniper --record`; replay it with `sniper-sim FILE` or `sniper --script FILE`.");
  Line("recording start");
  Line("content-version \"" + ContentVersion::Of(setup_.contentDir) + "\"");
  Line(fmt::format("seed {}", setup_.seed));
  Line("clock set " + eng::IsoDateTime::Format(eng::WallClock::Now()));
  // The replay starts from the keys below alone, whatever its store held before.
  Line("store clear");
  for (const auto& [key, value] : eng::ProgressStore::Get().Entries()) {
    if (const int* i = std::get_if<int>(&value))
      Line(fmt::format("store set {} {}", Name(key), *i));
    else
      Line(fmt::format("store set-string {} {}", Name(key), Quote(std::get<std::string>(value))));
  }
  screenWidth_ = eng::Application::ScreenWidth();
  screenHeight_ = eng::Application::ScreenHeight();
  Line(fmt::format("screen {} {}", screenWidth_, screenHeight_));
  Line(fmt::format("load {}", sceneIndex));
  out_.flush();
}

void ScenarioRecorder::CheckScreen() {
  // Called before each input and after each frame, so a new size is written ahead of the input
  // that depends on it, and also when no input came.
  const int w = eng::Application::ScreenWidth(), h = eng::Application::ScreenHeight();
  if (w == screenWidth_ && h == screenHeight_) return;
  screenWidth_ = w;
  screenHeight_ = h;
  pending_ += fmt::format("screen {} {}\n", w, h);
}

void ScenarioRecorder::BeforeFrame() {
  // Where the game clock should stand, less where it stands: started at 1000 with the system at
  // 5000, a system now at 5003 and a game clock at 1002 give 1003 - 1002, one second to advance.
  const std::int64_t behind = clockStart_ + (eng::WallClock::SystemNow() - systemStart_) - eng::WallClock::Now();
  if (behind == 0) return;
  eng::WallClock::Instance().Advance(behind);
  pending_ += fmt::format("clock advance {}s\n", behind);
}

void ScenarioRecorder::OnInput(const eng::InputEvent& e) {
  using Kind = eng::InputEvent::Kind;
  CheckScreen();  // the backend sets the screen before it feeds the frame's input
  switch (e.kind) {
    case Kind::Touch:
      pending_ += fmt::format("input touch {} {} {} {}\n", PhaseWord(e.phase), e.finger, e.point.x, e.point.y);
      break;
    case Kind::EngineButton:
      pending_ += fmt::format("input button {} {}\n", Name(e.name), e.held ? "down" : "up");
      break;
    case Kind::EngineAxis: {
      // The backend feeds some axes every frame; the engine keeps a value until fed again.
      const auto known = engineAxes_.find(e.name);
      if (known != engineAxes_.end() && known->second == e.value) break;
      engineAxes_[e.name] = e.value;
      pending_ += fmt::format("input axis {} {}\n", Name(e.name), e.value);
      break;
    }
    case Kind::VirtualButton:
      pending_ += fmt::format("input vbutton {} {}\n", Name(e.name), e.held ? "down" : "up");
      break;
    case Kind::VirtualAxis:
      pending_ += fmt::format("input vaxis {} {}\n", Name(e.name), e.value);
      break;
    case Kind::Stick:
      pending_ += fmt::format("input stick {} {} {}\n", PhaseWord(e.phase), e.point.x, e.point.y);
      break;
    case Kind::AppPause:
      pending_ += "input app pause\n";
      break;
    case Kind::AppResume:
      pending_ += "input app resume\n";
      break;
    case Kind::AppQuit:
      pending_ += "input app quit\n";
      break;
    case Kind::Call:
      pending_ += fmt::format("input call {} {}.{}\n", Name(e.target), e.type, e.name);
      break;
    case Kind::Press:
      // For a key press the finger field carries the key's input code.
      pending_ += fmt::format("input key {}\n", Name(std::string(eng::InputCode::Name(e.finger))));
      break;
  }
}

void ScenarioRecorder::CloseFrameLine() {
  if (!frameLine_.empty()) Line(frameLine_);
  frameLine_.clear();
  framesOnLine_ = 0;
}

void ScenarioRecorder::AfterFrame(const eng::Engine& engine, double seconds) {
  CheckScreen();
  // Closing the line first keeps the order of play: two quiet frames and then a touch give
  // frame-ms 16.7 16.7, the touch, and a new frame-ms line.
  if (!pending_.empty()) {
    CloseFrameLine();
    out_ << pending_;
    written_ += pending_.size();
    pending_.clear();
  }
  if (frameLine_.empty()) {
    frameLine_ = "frame-ms " + Milliseconds(seconds);
  } else {
    frameLine_ += " " + Milliseconds(seconds);
  }
  if (++framesOnLine_ >= kFramesPerLine) CloseFrameLine();
  if (setup_.digestEvery > 0 && engine.time().frameCount % setup_.digestEvery == 0) {
    // Ends the line so the check follows the very frame it describes.
    CloseFrameLine();
    Line(fmt::format("expect digest == \"{}\"", StateDigest::Text(StateDigest::Of(engine))));
  }
  // What was played is on disk within a second, so a killed game still leaves a recording to replay.
  if (++framesSinceFlush_ >= kFlushFrames) {
    framesSinceFlush_ = 0;
    out_.flush();
  }
}

void ScenarioRecorder::Finish(const eng::Engine& engine) {
  // A second call would write to a closed file.
  if (finished_) return;
  finished_ = true;
  CloseFrameLine();
  // Input heard since the last frame has no length to follow, but may have changed the state the
  // digest describes.
  out_ << pending_;
  written_ += pending_.size();
  pending_.clear();
  Line(fmt::format("expect digest == \"{}\"", StateDigest::Text(StateDigest::Of(engine))));
  Line("recording end");
  out_.close();
  eng::BackendInput::SetListener(nullptr);
}

}  // namespace sim
