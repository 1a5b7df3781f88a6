/*
 * Appends analytics events to a file, one JSON object per line. The constructor only works out the
 * paths, CheckDependencies makes the folder and tries the file, and LogEvent opens and closes the
 * file for each event, so no handle is held between calls. LogEvent does not create the folder, so
 * where it is missing CheckDependencies has to run first.
 */
#include "platform/adnet/AnalyticsClient.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace eng::adnet {
namespace {

// The naming rule analytics services apply; a name they would reject is refused here too, so the
// fault shows in development rather than as a silently missing event.
bool IsValidName(std::string_view name) {
  // Explicit ASCII ranges keep the result independent of the locale.
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (name.empty() || name.size() > 40 || !isLetter(name.front())) return false;
  for (char c : name)
    if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

}  // namespace

// file_ is built from folder_, so folder_ must stay declared before it in the class.
AnalyticsClient::AnalyticsClient(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder)), file_(folder_ / "analytics.jsonl") {}

AnalyticsClient::Status AnalyticsClient::CheckDependencies() {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  // This test decides the result, not the error code from the creation above.
  if (!std::filesystem::is_directory(folder_, error)) return Status::MissingDataFolder;
  // Opening in append mode creates a missing file and leaves existing events in place.
  std::ofstream probe(file_, std::ios::app);
  return probe ? Status::Available : Status::NotWritable;
}

bool AnalyticsClient::LogEvent(std::string_view name, const std::map<std::string, std::string>& params) {
  bool valid = IsValidName(name);
  // One bad parameter name refuses the whole event; values are not checked.
  for (const auto& param : params) valid = valid && IsValidName(param.first);
  if (!valid) {
    Log::Error("Analytics: event \"" + std::string(name) +
               "\" refused: event and parameter names are 1 to 40 letters, digits or underscores, "
               "starting with a letter");
    return false;
  }
  const nlohmann::json line = {{"event", name}, {"params", params}};
  std::ofstream out(file_, std::ios::app);
  // Replace broken UTF-8 in a value rather than lose the event.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushing first brings a failed write into the stream state, which the next test reads.
  out.flush();
  if (!out) {
    Log::Error("Analytics: cannot append event \"" + std::string(name) + "\" to " + file_.string());
    return false;
  }
  return true;
}

const std::filesystem::path& AnalyticsClient::EventsFile() const { return file_; }

const char* AnalyticsClient::Name(Status status) {
  switch (status) {
    case Status::Available:
      return "Available";
    case Status::MissingDataFolder:
      return "MissingDataFolder";
    case Status::NotWritable:
      return "NotWritable";
  }
  return "NotWritable";
}

}  // namespace eng::adnet
