#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace eng {

/// What the client draws over the interface: full-screen tints (the pain fade), the crosshair while a
/// weapon is in hand and not zoomed, and the frame-time lines of the --fps overlay.
struct FrameOverlay {
  struct Tint {
    Color color;
    AssetId texture;  // empty: a plain colour
  };
  std::vector<Tint> tints;
  bool crosshair = false;
  Color crosshairColor{1, 1, 1, 0.9f};
  std::vector<std::string> lines;
};

}  // namespace eng
