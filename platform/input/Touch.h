#pragma once

#include "platform/engine/Math.h"

namespace eng {

/// Where a finger is in its life on the screen. Began is 0: game code compares the number.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger on the screen as seen in this frame. Positions are in screen pixels with the origin
/// at the bottom-left corner (x to the right, y up), the same coordinates as the rest of the platform.
struct Touch {
  int fingerId = -1;
  Vec2 position{0, 0};
  /// Movement since the touch was last reported (zero in the frame it began).
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace eng
