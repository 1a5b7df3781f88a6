#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace eng {

class MapMarker;

/// The mini-map's controller on "MiniMap": late each frame it shows every enabled, not hidden marker of
/// the scene that is within its distance of the player scaled by the range factor, and hides the rest,
/// so a factor of 0 hides every marker away from the player.
class MapController : public Component {
 public:
  float rangeFactor = 1;
  /// The object the map is centred on; the object tagged "Player" when not set.
  ObjectRef target;

  /// Finds the player when no target was set.
  void OnStart() override;
  /// Shows and hides the markers for this frame.
  void OnLateUpdate() override;

  /// Whether a marker `distance` away from the player, with the given radar distance, is shown.
  bool ShowsMarkerAt(float distance, float radarDistance) const;
  /// Whether `marker` is shown with the target where it is now (hidden without a target).
  bool ShowsMarker(const MapMarker& marker) const;
  /// False while the range factor hides every marker (the mini-map is switched off).
  bool MarkersVisible() const { return rangeFactor > 0; }
};

}  // namespace eng
