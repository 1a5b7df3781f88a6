/*
 * Holds a marker's visibility and passes it on to its icon object.
 */
#include "platform/minimap/MapMarker.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace eng {

// Clearing isActive makes the controller's later updates keep the marker hidden; SetVisible hides
// it now instead of at the next update.
void MapMarker::Hide() {
  isActive = false;
  SetVisible(false);
}

void MapMarker::SetVisible(bool visible) {
  visible_ = visible;
  if (SceneObject* picture = icon.Get()) picture->SetActive(visible);
}

REGISTER_COMPONENT(MapMarker, 0) {
  t.Field("isActive", &MapMarker::isActive);
  t.Field("radarDistance", &MapMarker::radarDistance);
  t.Field("showOutOfRange", &MapMarker::showOutOfRange);
  t.Field("maxDistance", &MapMarker::maxDistance);
  t.Field("icon", &MapMarker::icon);
  t.Property("visible", [](const MapMarker& m) { return m.Visible(); });
  t.Op("Hide", &MapMarker::Hide);
}

}  // namespace eng
