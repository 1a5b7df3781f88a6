#pragma once

#include "platform/engine/Component.h"

// The main menu controller. For now it only carries the flag the level interface sets before it
// sends the player back to the menu.
class MainMenuManager : public eng::Component {
 public:
  // True: the next menu start opens on the level selection and skips the opening overlay. Lives for
  // the whole run and is not stored.
  static bool isLS;
};
