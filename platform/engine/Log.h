#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

/// One captured line, with the frame and clocks at which it was written.
struct LogLine {
  LogLevel level;
  std::string text;
  long frame;
  double gameTime;
  double realTime;
};

/// The engine log: spdlog underneath, a console sink and a capture sink that tests and the
/// scenario runner read.
class Log {
 public:
  /// Writes an info line.
  static void Info(std::string_view text);
  /// Writes a warning line.
  static void Warning(std::string_view text);
  /// Writes an error line.
  static void Error(std::string_view text);
  /// Writes a line at the given level.
  static void Write(LogLevel level, std::string_view text);

  /// Turns the console sink on or off (the scenario runner prints lines itself).
  static void SetConsole(bool enabled);
  /// Every line written since start-up or the last ClearCapture (read it on the main thread; any
  /// thread may write lines).
  static const std::vector<LogLine>& Captured();
  /// Forgets the captured lines.
  static void ClearCapture();
  /// Number of captured lines at or after index `from` whose text contains `text`.
  static int Count(std::string_view text, size_t from = 0);
  /// Frame and clocks stamped on each line; the engine updates them every frame.
  static void SetStamp(long frame, double gameTime, double realTime);
};

const char* ToString(LogLevel level);

}  // namespace eng
