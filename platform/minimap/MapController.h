#pragma once

#include "platform/engine/Component.h"

namespace eng {

/// The mini-map's controller on "MiniMap": markers are shown only within their radar distance
/// scaled by the range factor, so a factor of 0 hides every marker away from the player.
class MapController : public Component {
 public:
  float rangeFactor = 1;

  /// Whether a marker `distance` away from the player, with the given radar distance, is shown.
  bool ShowsMarkerAt(float distance, float radarDistance) const;
  /// False while the range factor hides every marker (the mini-map is switched off).
  bool MarkersVisible() const { return rangeFactor > 0; }
};

}  // namespace eng
