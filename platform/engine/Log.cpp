/*
 * Keeps one process-wide log state and sends a line to two places: a captured list that can be
 * searched later, and a stderr console that can be switched off without stopping the capture.
 * Info, Warning and Error go through Write, which stamps the line with the frame and clocks last
 * given to SetStamp.
 */
#include "platform/engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;  // an SDK callback may log from its own thread
  std::shared_ptr<spdlog::logger> console;
  bool consoleEnabled = true;
  std::vector<LogLine> captured;
  long frame = 0;
  double gameTime = 0;
  double realTime = 0;

  LogState() {
    console = spdlog::stderr_color_st("sniper");
    console->set_pattern("[%^%l%$] %v");
  }
};

// Built on first use, so a line logged while other statics are still being initialised finds a
// ready logger.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Stored before the console check, so switching the console off loses nothing here; the text is
  // copied because the view may not outlive the call.
  s.captured.push_back({level, std::string(text), s.frame, s.gameTime, s.realTime});
  // Passed as an argument, not as the format, so braces in the text print as they are.
  if (s.consoleEnabled) s.console->log(ToSpd(level), "{}", text);
}

void Log::SetConsole(bool enabled) { State().consoleEnabled = enabled; }
const std::vector<LogLine>& Log::Captured() { return State().captured; }
void Log::ClearCapture() {
  std::lock_guard lock(State().mutex);
  State().captured.clear();
}

int Log::Count(std::string_view text, size_t from) {
  std::lock_guard lock(State().mutex);
  const auto& lines = State().captured;
  int n = 0;
  // A `from` at or past the end gives 0.
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].text.find(text) != std::string::npos) ++n;
  return n;
}

void Log::SetStamp(long frame, double gameTime, double realTime) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.frame = frame;
  s.gameTime = gameTime;
  s.realTime = realTime;
}

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace eng
