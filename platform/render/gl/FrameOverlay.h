#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/ui/UiRect.h"

namespace eng {

/// What the client draws over the interface: full-screen tints (the pain fade), boxes over everything
/// (the ad test overlays), and the frame-time lines of the --fps overlay, in that order.
struct FrameOverlay {
  struct Tint {
    Color color;
    AssetId texture;  // empty: a plain colour
  };
  /// A filled rectangle with an outline and centred text (lines broken at '\n').
  struct Box {
    UiRect rect;  // screen pixels, origin bottom-left
    Color fill{0, 0, 0, 1};
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
    std::string text;
    int textSize = 16;
    bool bold = false;
    Color textColor{1, 1, 1, 1};
  };
  std::vector<Tint> tints;
  std::vector<Box> boxes;
  std::vector<std::string> lines;
};

}  // namespace eng
