/*
 * Creates a uniquely named directory for the lifetime of one object and deletes it afterwards.
 * Before creating its own, the constructor sweeps out directories whose names carry the id of a
 * process that no longer exists. Cleanup errors are ignored; only a failed creation throws.
 */
#include "app/sim/TempDirectory.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace sim {
namespace {

namespace fs = std::filesystem;

// The process id in "<prefix><pid>-XXXXXX", or 0 when the name is not of that form.
pid_t OwnerOf(const std::string& name, const std::string& prefix) {
  if (!name.starts_with(prefix)) return 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  long pid = 0;
  const auto [end, ec] = std::from_chars(first, last, pid);
  // With prefix "sim-", the name "sim-4321-AbC123" gives 4321: the digits must end at a dash, with
  // exactly seven characters left counting it.
  if (ec != std::errc() || end == first || end == last || *end != '-' || last - end != 7 || pid <= 0) return 0;
  return static_cast<pid_t>(pid);
}

// Signal 0 only probes. A process that exists but may not be signalled fails with EPERM, so only
// ESRCH means gone.
bool IsGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

void RemoveStale(const fs::path& base, const std::string& prefix) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
    const pid_t owner = OwnerOf(entry.path().filename().string(), prefix);
    struct stat info {};
    // Uses lstat so that a symbolic link isn't mistaken for the directory it points to.
    if (owner == 0 || owner == getpid() || lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != geteuid() || !IsGone(owner))
      continue;
    std::error_code removeError;
    fs::remove_all(entry.path(), removeError);
  }
}

}  // namespace

TempDirectory::TempDirectory(const std::string& prefix) {
  std::error_code ec;
  const fs::path found = fs::temp_directory_path(ec);
  const fs::path base = ec ? fs::path("/tmp") : found;
  RemoveStale(base, prefix);
  std::string pattern = (base / (prefix + std::to_string(getpid()) + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data()))
    throw std::runtime_error("cannot create a temporary directory " + pattern + ": " + std::strerror(errno));
  path_ = buffer.data();
}

TempDirectory::~TempDirectory() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace sim
