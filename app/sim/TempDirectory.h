#pragma once

#include <string>

namespace sim {

/// A fresh directory under the system's temporary directory, removed with everything in it when
/// this goes out of scope. Its name carries the process id, so a later run can tell the folders a
/// killed run left behind from those of runs still going.
class TempDirectory {
 public:
  /// Removes the stale "<tmp>/<prefix><pid>-*" folders of this user whose process is gone, then
  /// creates "<tmp>/<prefix><pid>-XXXXXX"; throws std::runtime_error when it cannot.
  explicit TempDirectory(const std::string& prefix);
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace sim
