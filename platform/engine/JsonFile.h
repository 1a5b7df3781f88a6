#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Reads the JSON content and configuration files with bounds: a file larger than kMaxBytes or
/// nested deeper than kMaxDepth is refused, and every failure (bad syntax, a number too large for a
/// double) comes back as one line naming the file, the line and column, and what is wrong.
class JsonFile {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
  static constexpr int kMaxDepth = 64;

  enum class Status { Ok, Missing, Invalid };
  struct Document {
    Status status = Status::Missing;
    nlohmann::json value;
    std::string error;  ///< set when Invalid
  };

  /// Reads `file`; Missing (no error) when it cannot be opened.
  static Document Read(const std::string& file);
  /// Reads `file` for a loader that does without it: nothing when it is missing, nothing with the
  /// error logged when it is invalid.
  static std::optional<nlohmann::json> ReadOrReport(const std::string& file);
  /// Parses `text`; `source` names it in the error.
  static Document Parse(std::string_view text, const std::string& source);
  /// Reads at most `maxBytes` of `file` into `text`; false with `error` set when it cannot be opened
  /// or is larger.
  static bool ReadText(const std::string& file, std::size_t maxBytes, std::string& text, std::string& error);
  /// A short one-line quote of `value` for error messages, however large or deep the value is.
  static std::string Excerpt(const nlohmann::json& value);
};

}  // namespace eng
