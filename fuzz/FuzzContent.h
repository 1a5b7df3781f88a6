#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// A content folder of the harness's own under the temporary directory, removed at exit, in which
/// each input is written as the file a loader reads. The engine's log is kept quiet and empty.
class FuzzContent {
 public:
  FuzzContent();
  ~FuzzContent();
  FuzzContent(const FuzzContent&) = delete;
  FuzzContent& operator=(const FuzzContent&) = delete;

  const std::string& Dir() const { return dir_; }
  /// Writes `size` bytes to `relative` (folders made as needed); returns the file's path.
  std::string Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const;
  std::string Write(const std::string& relative, const std::string& text) const;
  /// Drops the log lines captured so far, so a long run does not grow the log.
  static void QuietLog();

 private:
  std::string dir_;
};

}  // namespace fuzz
