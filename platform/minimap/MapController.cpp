#include "platform/minimap/MapController.h"

#include "platform/engine/Reflect.h"

namespace eng {

bool MapController::ShowsMarkerAt(float distance, float radarDistance) const {
  return distance <= radarDistance * rangeFactor;
}

REGISTER_COMPONENT(MapController, 0) {
  t.Field("rangeFactor", &MapController::rangeFactor);
  t.Property("markersVisible", [](const MapController& m) { return m.MarkersVisible(); });
}

}  // namespace eng
