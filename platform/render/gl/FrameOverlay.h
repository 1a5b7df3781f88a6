#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

/// What the client draws over the interface: the crosshair while a weapon is in hand and not
/// zoomed, and the frame-time lines of the --fps overlay.
struct FrameOverlay {
  bool crosshair = false;
  Color crosshairColor{1, 1, 1, 0.9f};
  std::vector<std::string> lines;
};

}  // namespace eng
