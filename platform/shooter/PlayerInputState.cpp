/*
 * Publishes the player's input values to the engine's reflection under their member names, and
 * does no more than that: no device is read, no flag is cleared and no value is limited here. The
 * component is a shared board, written by whatever supplies input and read by the parts that act
 * on it, such as GrenadeThrower.
 */
#include "platform/shooter/PlayerInputState.h"

#include "platform/engine/Reflect.h"

namespace eng {

// The compiler checks the member pointer but not the string beside it, so a copied line with only
// one half edited still builds and ties a name to the wrong member. Change both halves together,
// and remember that a new member stays invisible to reflection until it has a line here.
REGISTER_COMPONENT(PlayerInputState, 0) {
  t.Field("moveX", &PlayerInputState::moveX);
  t.Field("moveY", &PlayerInputState::moveY);
  t.Field("lookX", &PlayerInputState::lookX);
  t.Field("lookY", &PlayerInputState::lookY);
  t.Field("mouseWheel", &PlayerInputState::mouseWheel);
  t.Field("yAxisInvertMultiplier", &PlayerInputState::yAxisInvertMultiplier);
  t.Field("sensitivityX", &PlayerInputState::sensitivityX);
  t.Field("sensitivityY", &PlayerInputState::sensitivityY);
  // Hold and press are separate fields, here and in the pairs below. Nothing in this component
  // derives one from the other, so whatever sets the input has to set both.
  t.Field("fireHold", &PlayerInputState::fireHold);
  t.Field("firePress", &PlayerInputState::firePress);
  t.Field("fireModePress", &PlayerInputState::fireModePress);
  t.Field("reloadPress", &PlayerInputState::reloadPress);
  t.Field("zoomHold", &PlayerInputState::zoomHold);
  t.Field("zoomPress", &PlayerInputState::zoomPress);
  t.Field("deadzonePress", &PlayerInputState::deadzonePress);
  t.Field("meleePress", &PlayerInputState::meleePress);
  t.Field("holsterPress", &PlayerInputState::holsterPress);
  t.Field("dropPress", &PlayerInputState::dropPress);
  t.Field("bulletTimePress", &PlayerInputState::bulletTimePress);
  // GrenadeThrower compares this with its value at the previous update to find the press itself.
  // Left true for ten updates it throws at most once, and it must be seen false before it can
  // throw again.
  t.Field("grenadeHold", &PlayerInputState::grenadeHold);
  t.Field("throwHold", &PlayerInputState::throwHold);
  t.Field("jumpHold", &PlayerInputState::jumpHold);
  t.Field("jumpPress", &PlayerInputState::jumpPress);
  t.Field("crouchHold", &PlayerInputState::crouchHold);
  t.Field("proneHold", &PlayerInputState::proneHold);
  t.Field("sprintHold", &PlayerInputState::sprintHold);
  t.Field("leanLeftHold", &PlayerInputState::leanLeftHold);
  t.Field("leanRightHold", &PlayerInputState::leanRightHold);
  t.Field("moveHold", &PlayerInputState::moveHold);
  t.Field("movePress", &PlayerInputState::movePress);
  t.Field("useHold", &PlayerInputState::useHold);
  t.Field("usePress", &PlayerInputState::usePress);
  t.Field("usePressUp", &PlayerInputState::usePressUp);
  t.Field("flashlightPress", &PlayerInputState::flashlightPress);
  t.Field("toggleCameraHold", &PlayerInputState::toggleCameraHold);
  // This pair ends in Down where the others use Press, so a name built from the usual pattern does
  // not find it.
  t.Field("toggleCameraDown", &PlayerInputState::toggleCameraDown);
  t.Field("helpPress", &PlayerInputState::helpPress);
  t.Field("menuPress", &PlayerInputState::menuPress);
  t.Field("pausePress", &PlayerInputState::pausePress);
  t.Field("selectNextPress", &PlayerInputState::selectNextPress);
  t.Field("selectPrevPress", &PlayerInputState::selectPrevPress);
  t.Field("selectGrenPress", &PlayerInputState::selectGrenPress);
  t.Field("selectWeap1Press", &PlayerInputState::selectWeap1Press);
  t.Field("selectWeap2Press", &PlayerInputState::selectWeap2Press);
  t.Field("selectWeap3Press", &PlayerInputState::selectWeap3Press);
  t.Field("selectWeap4Press", &PlayerInputState::selectWeap4Press);
  t.Field("selectWeap5Press", &PlayerInputState::selectWeap5Press);
  t.Field("selectWeap6Press", &PlayerInputState::selectWeap6Press);
  t.Field("selectWeap7Press", &PlayerInputState::selectWeap7Press);
  t.Field("selectWeap8Press", &PlayerInputState::selectWeap8Press);
  t.Field("selectWeap9Press", &PlayerInputState::selectWeap9Press);
  // The digit 0 comes after 9, so a position in this run of ten is not the digit in the name.
  t.Field("selectWeap0Press", &PlayerInputState::selectWeap0Press);
  // Each direction has its own flag, so two can be set at once, as for a diagonal; a reader has to
  // decide what opposite directions together mean.
  t.Field("xboxDpadLeftHold", &PlayerInputState::xboxDpadLeftHold);
  t.Field("xboxDpadRightHold", &PlayerInputState::xboxDpadRightHold);
  t.Field("xboxDpadUpHold", &PlayerInputState::xboxDpadUpHold);
  t.Field("xboxDpadDownHold", &PlayerInputState::xboxDpadDownHold);
  t.Field("xboxDpadLeftPress", &PlayerInputState::xboxDpadLeftPress);
  t.Field("xboxDpadRightPress", &PlayerInputState::xboxDpadRightPress);
  t.Field("xboxDpadUpPress", &PlayerInputState::xboxDpadUpPress);
  t.Field("xboxDpadDownPress", &PlayerInputState::xboxDpadDownPress);
}

}  // namespace eng
