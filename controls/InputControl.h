#pragma once

#include "platform/shooter/PlayerInputState.h"

// The player's input state on "FPS Player", with the game's own field names. The touch-control
// mapping that fills it every frame comes with the controls work; for now the state is written only
// by the components that set it directly (the mission controller, the level interface, tests).
class InputControl : public eng::PlayerInputState {
 public:
  // The "Forward" button is held; the level interface also reads it as the running flag.
  bool forwardHold = false;
};
