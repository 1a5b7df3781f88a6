#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

// Hides a button, bound to a control of the scene.
class DestroyDummyBtn : public eng::Component {
 public:
  eng::ObjectRef dummyBtn;

  // Hides `dummyBtn`.
  void RemoveIt();
};
