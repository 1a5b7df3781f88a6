#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace eng {

/// A thing shown on the mini-map. The map controller decides each frame whether it is visible: only
/// while it is enabled, not hidden, and within its radar distance of the player scaled by the
/// controller's range factor (or, when it keeps out-of-range markers, within its maximum distance).
/// Its `icon` object, the picture the mini-map camera sees, is shown and hidden with it.
class MapMarker : public Component {
 public:
  /// Whether the marker takes part in the map at all.
  bool isActive = true;
  /// Distance from the player within which the marker is shown, before the range factor.
  float radarDistance = 100;
  /// Keep the marker beyond its radar distance, up to `maxDistance`.
  bool showOutOfRange = false;
  float maxDistance = 200;
  /// The object drawn for the marker, a child of it on a layer the mini-map camera renders; optional.
  ObjectRef icon;

  /// Takes the marker off the map for good (a dead enemy, a finished objective).
  void Hide();
  /// Whether the marker was shown at the controller's last update.
  bool Visible() const { return visible_; }
  /// Shows or hides the marker and its icon; called by the map controller.
  void SetVisible(bool visible);
  /// The distance, before the range factor, up to which the marker may be shown.
  float ShownDistance() const { return showOutOfRange ? maxDistance : radarDistance; }

 private:
  bool visible_ = true;
};

}  // namespace eng
