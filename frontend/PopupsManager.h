#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

// Opens and closes popups behind a full-screen fade, and lets a popup's own parts follow.
class PopupsManager : public eng::Component {
 public:
  // The fade played around a popup change; may be empty.
  eng::ObjectRef fade;

  void EnablePopupWithAnimateChild(eng::SceneObject* popup);
  void DisablePopupWithAnimateChild(eng::SceneObject* popup);
  void FadeAnimate();

  eng::Sequence EnablePopupWithAnimateChildE(eng::ObjectRef popup);
  eng::Sequence DisablePopupWithAnimateChildE(eng::ObjectRef popup);
};
