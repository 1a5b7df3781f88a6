#pragma once

#include <string>

namespace sim {

/// A fresh directory under the system's temporary directory, removed with everything in it when
/// this goes out of scope.
class TempDirectory {
 public:
  /// Creates "<tmp>/<prefix>XXXXXX"; throws std::runtime_error when it cannot.
  explicit TempDirectory(const std::string& prefix);
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace sim
