#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng::adnet {

/// Stand-in for the analytics SDK: events are appended as JSON lines
/// ({"event":"LevelProgression","params":{"Started":"Level1"}}) to "analytics.jsonl" in the data
/// folder it is given. Nothing leaves the machine. Main thread only.
class AnalyticsClient {
 public:
  /// What the dependency check reports.
  enum class Status {
    Available,          ///< events can be written
    MissingDataFolder,  ///< the data folder does not exist and cannot be made
    NotWritable,        ///< the events file cannot be opened for appending
  };

  /// Writes under `dataFolder`.
  explicit AnalyticsClient(std::filesystem::path dataFolder);

  /// Makes the data folder if it is missing and checks that events can be appended.
  Status CheckDependencies();
  /// Appends one event; false, with an error in the log, when the event name or a parameter name
  /// is not 1 to 40 letters, digits or underscores starting with a letter, or the file cannot be
  /// written.
  bool LogEvent(std::string_view name, const std::map<std::string, std::string>& params = {});
  /// The file events go to.
  const std::filesystem::path& EventsFile() const;

  /// The status's name, e.g. "Available".
  static const char* Name(Status status);

 private:
  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace eng::adnet
