#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Template.h"

// The level's radar: every tracked object gets a blip on the "Radar" layer, which the radar view
// renders. An object beyond `switchDistance` is shown instead by an edge marker pinned at that
// distance in its direction, and its own blip moves to "Invisible".
class Radar : public eng::Component {
 public:
  std::vector<eng::ObjectRef> trackedObjects;
  eng::TemplateRef radarPrefab;
  std::vector<eng::ObjectRef> borderObjects;
  float switchDistance = 0;
  eng::ObjectRef helpTransform;

  void OnStart() override;
  void OnFixedUpdate() override;

  // Gives every tracked object its blip and its edge marker, both children of it.
  void createRadarObjects();

  // The blip of each tracked object, same index; an entry is empty once its object is gone.
  const std::vector<eng::ObjectRef>& RadarObjects() const { return radarObjects; }

 private:
  // Puts `marker` and its "radarSprite" child on `layer`.
  static void PutOnLayer(eng::SceneObject& marker, int layer);

  std::vector<eng::ObjectRef> radarObjects;
  bool layersReported_ = false;
};
