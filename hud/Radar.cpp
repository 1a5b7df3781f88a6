/*
 * Marks tracked objects on the radar with two markers each, made from one template, and at every
 * fixed update decides by distance which of the two is seen. Markers are hidden by moving them to
 * another layer, not by switching them off. createRadarObjects fills both marker lists together,
 * in the order of trackedObjects, so the update can pair them by index.
 */
#include "hud/Radar.h"

#include <glm/geometric.hpp>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

void Radar::OnStart() { createRadarObjects(); }

// Both entries stay empty for an unset object, which is logged, and also when there is no
// template.
void Radar::createRadarObjects() {
  radarObjects.clear();
  borderObjects.clear();
  eng::Engine& engine = GetEngine();
  for (size_t i = 0; i < trackedObjects.size(); ++i) {
    eng::SceneObject* tracked = trackedObjects[i].Get();
    eng::SceneObject* blip = nullptr;
    eng::SceneObject* border = nullptr;
    if (!tracked) {
      eng::Log::Error("Radar on \"" + Object().Path() + "\": trackedObjects[" + std::to_string(i) +
                      "] is not set; it gets no blip");
    } else if (radarPrefab) {
      // Made upright in the world and then parented, so both follow the object and die with it.
      const eng::Vec3 at = tracked->transform().Position();
      blip = engine.Instantiate(radarPrefab, at, eng::Quat(1, 0, 0, 0));
      border = engine.Instantiate(radarPrefab, at, eng::Quat(1, 0, 0, 0));
      if (blip) blip->transform().SetParent(&tracked->transform(), true);
      if (border) border->transform().SetParent(&tracked->transform(), true);
    }
    // Kept even when empty, so index i stays the blip of tracked object i.
    radarObjects.emplace_back(blip);
    borderObjects.emplace_back(border);
  }
}

void Radar::OnFixedUpdate() {
  const eng::Engine& engine = GetEngine();
  const int shown = engine.LayerFromName("Radar");
  const int hidden = engine.LayerFromName("Invisible");
  // A negative index means the layer is unknown. It is logged once, as this runs at every fixed
  // step.
  if (shown < 0 || hidden < 0) {
    if (!layersReported_) eng::Log::Error("Radar: the project has no \"Radar\" or \"Invisible\" layer; blips stay where they are");
    layersReported_ = true;
    return;
  }
  const eng::Vec3 centre = Object().transform().Position();
  for (size_t i = 0; i < radarObjects.size(); ++i) {
    eng::SceneObject* blip = radarObjects[i].Get();
    eng::SceneObject* border = i < borderObjects.size() ? borderObjects[i].Get() : nullptr;
    if (!blip || !border) continue;  // its tracked object was destroyed
    const eng::Vec3 at = blip->transform().Position();
    // With a switchDistance of 0 or more, the vector normalized below cannot have length zero.
    if (glm::distance(at, centre) > switchDistance) {
      eng::Vec3 direction = glm::normalize(at - centre);
      // The helper, when set, is turned to the blip and its forward axis is used as the direction.
      if (eng::SceneObject* aim = helpTransform.Get()) {
        aim->transform().LookAt(at);
        direction = aim->transform().Forward();
      }
      // With the centre at the origin and a switchDistance of 50, a blip at (200, 0, 0) puts the
      // marker at (50, 0, 0). It is placed anew at each step because, as a child, it moves with
      // the tracked object.
      border->transform().SetPosition(centre + switchDistance * direction);
      PutOnLayer(*border, shown);
      PutOnLayer(*blip, hidden);
    } else {
      PutOnLayer(*border, hidden);
      PutOnLayer(*blip, shown);
    }
  }
}

// The child gets its layer by a call of its own; a marker without that child is accepted.
void Radar::PutOnLayer(eng::SceneObject& marker, int layer) {
  marker.SetLayer(layer);
  if (eng::Transform* sprite = marker.transform().Find("radarSprite")) sprite->Object().SetLayer(layer);
}

REGISTER_COMPONENT(Radar, 0) {
  t.Field("trackedObjects", &Radar::trackedObjects);
  t.Field("radarPrefab", &Radar::radarPrefab);
  t.Field("borderObjects", &Radar::borderObjects);
  t.Field("switchDistance", &Radar::switchDistance);
  t.Field("helpTransform", &Radar::helpTransform);
  t.Property("radarObjects", [](const Radar& r) {
    eng::ValueList blips(r.RadarObjects().begin(), r.RadarObjects().end());
    return blips;
  });
}
