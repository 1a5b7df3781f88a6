/*
 * Decides late in each frame which map markers are visible, by comparing their distance from the
 * target with their own scaled range.
 */
#include "platform/minimap/MapController.h"

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/minimap/MapMarker.h"

namespace eng {

void MapController::OnStart() {
  // A target already set is kept; the tag is looked up only here.
  if (!target) target = ObjectRef(GetEngine().FindWithTag("Player"));
}

void MapController::OnLateUpdate() {
  for (MapMarker* marker : GetEngine().FindComponents<MapMarker>()) marker->SetVisible(ShowsMarker(*marker));
}

// The limit is inclusive: radar distance 100 and factor 0.5 show a marker at 50 but not at 51.
bool MapController::ShowsMarkerAt(float distance, float radarDistance) const {
  return distance <= radarDistance * rangeFactor;
}

bool MapController::ShowsMarker(const MapMarker& marker) const {
  // The target is resolved on each call, and without one every marker is hidden.
  const SceneObject* player = target.Get();
  if (!player || !marker.Enabled() || !marker.isActive) return false;
  const float distance = glm::distance(marker.Object().transform().Position(), player->transform().Position());
  return ShowsMarkerAt(distance, marker.ShownDistance());
}

REGISTER_COMPONENT(MapController, 0) {
  t.Field("rangeFactor", &MapController::rangeFactor);
  t.Field("target", &MapController::target);
  t.Property("markersVisible", [](const MapController& m) { return m.MarkersVisible(); });
}

}  // namespace eng
