#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

// The overlay over the menu scene as it is entered: on a cold start it holds the menu root back for
// two seconds behind its cover; on a return from a level it gets out of the way at once.
class loading : public eng::Component {
 public:
  // The menu root with the MainMenuManager; it starts hidden in the scene.
  eng::ObjectRef Mainmenu;
  // A fade carrying a PlayUIAnim.
  eng::ObjectRef fadePanel;

  void OnCreate() override;

  eng::Sequence st();

 private:
  void PlayFade() const;
};
