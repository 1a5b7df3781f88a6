#pragma once

#include "platform/engine/Component.h"

namespace eng {

/// The player's input for one frame, as every shooter-kit component reads it. The kit never reads
/// the screen, keys or pads itself: the game derives its input component from this one, keeps these
/// field names and fills them once a frame in an update that runs before the kit's (an execution
/// order below 0; the kit's readers run at 0). Presses are true only in the frame the control went
/// down, holds while it is held.
class PlayerInputState : public Component {
 public:
  // Movement and view.
  float moveX = 0;
  float moveY = 0;
  float lookX = 0;
  float lookY = 0;
  float mouseWheel = 0;
  int yAxisInvertMultiplier = 1;
  float sensitivityX = 1;
  float sensitivityY = 1;

  // Weapon.
  bool fireHold = false;
  bool firePress = false;
  bool fireModePress = false;
  bool reloadPress = false;
  bool zoomHold = false;
  bool zoomPress = false;
  bool deadzonePress = false;
  bool meleePress = false;
  bool holsterPress = false;
  bool dropPress = false;
  bool bulletTimePress = false;
  bool grenadeHold = false;
  bool throwHold = false;

  // Body.
  bool jumpHold = false;
  bool jumpPress = false;
  bool crouchHold = false;
  bool proneHold = false;
  bool sprintHold = false;
  bool leanLeftHold = false;
  bool leanRightHold = false;
  bool moveHold = false;
  bool movePress = false;

  // Interaction, camera and menus.
  bool useHold = false;
  bool usePress = false;
  bool usePressUp = false;
  bool flashlightPress = false;
  bool toggleCameraHold = false;
  bool toggleCameraDown = false;
  bool helpPress = false;
  bool menuPress = false;
  bool pausePress = false;

  // Weapon selection.
  bool selectNextPress = false;
  bool selectPrevPress = false;
  bool selectGrenPress = false;
  bool selectWeap1Press = false;
  bool selectWeap2Press = false;
  bool selectWeap3Press = false;
  bool selectWeap4Press = false;
  bool selectWeap5Press = false;
  bool selectWeap6Press = false;
  bool selectWeap7Press = false;
  bool selectWeap8Press = false;
  bool selectWeap9Press = false;
  bool selectWeap0Press = false;

  // Game-pad direction pad.
  bool xboxDpadLeftHold = false;
  bool xboxDpadRightHold = false;
  bool xboxDpadUpHold = false;
  bool xboxDpadDownHold = false;
  bool xboxDpadLeftPress = false;
  bool xboxDpadRightPress = false;
  bool xboxDpadUpPress = false;
  bool xboxDpadDownPress = false;
};

}  // namespace eng
