/*
 * Checks that a temporary folder lives as long as its object, and that making one also clears
 * folders left by runs that have ended. The process id in a folder's name decides its fate, so the
 * test plants one folder with a dead id, one with a live id and one with none.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/sim/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child still occupies its id and would look alive.
  waitpid(child, nullptr, 0);
  return child;
}

TEST(TempDirectory, AKilledRunsFolderIsRemovedAtTheNextStartAndALiveRunsIsKept) {
  const std::string prefix = "sniper-tempdir-test-" + std::to_string(getpid()) + "-";
  const fs::path base = fs::temp_directory_path();
  const fs::path stale = base / (prefix + std::to_string(EndedProcess()) + "-Ab12Cd");
  // The parent outlasts this test, so its id belongs to a running process.
  const fs::path live = base / (prefix + std::to_string(getppid()) + "-Ef34Gh");
  const fs::path other = base / (prefix + "notes");
  for (const fs::path& dir : {stale, live, other}) {
    fs::create_directories(dir / "inner");
    std::ofstream(dir / "inner" / "progress.db") << "x";
  }
  std::string made;
  {
    const sim::TempDirectory temp(prefix);
    made = temp.Path();
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(fs::path(made).filename().string().rfind(prefix + std::to_string(getpid()) + "-", 0), 0u) << made;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live / "inner" / "progress.db"));
    EXPECT_TRUE(fs::exists(other / "inner" / "progress.db"));
  }
  EXPECT_FALSE(fs::exists(made));
  fs::remove_all(live);
  fs::remove_all(other);
}

}  // namespace
