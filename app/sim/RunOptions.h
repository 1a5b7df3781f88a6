#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

/// How a scenario run is set up (the command line of sniper-sim).
struct RunOptions {
  std::string contentDir = SNIPER_CONTENT_DIR;
  std::optional<std::string> storePath;  // a fresh temporary store when absent
  std::uint64_t seed = 1;
  bool trace = false;  // print each statement as it runs
  long digestEvery = 0;  // print the state digest every this many frames (0: never)
};

}  // namespace sim
