#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

// Keeps the mini-map camera above its target on the ground plane: it follows x and z, keeps its own
// height and rotation. Late in the frame, after the player has moved.
class miniCameraScript : public eng::Component {
 public:
  eng::ObjectRef MiniMapTarget;

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  eng::Transform* _transform = nullptr;  // its own object's, which lives exactly as long as this component
};
