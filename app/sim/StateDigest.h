#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Engine;
}

namespace sim {

/// One hash over what decides the game, so a replay can check it reached the very state its recording
/// did: the clocks and time scale, the random numbers' next draw, every live object in scene order
/// (name, own active flag, local transform) with every component's enabled flag and registered field
/// values, and every key of the saved progress store. What only the window shows (pictures, sound,
/// the ad overlay's boxes) is not in it, so a run in the window and a headless run of the same input
/// give the same digest.
class StateDigest {
 public:
  /// The digest of the engine's state now.
  static std::uint64_t Of(const eng::Engine& engine);
  /// As 16 hex digits, the form scripts compare ("expect digest == \"...\"").
  static std::string Text(std::uint64_t digest);
};

}  // namespace sim
