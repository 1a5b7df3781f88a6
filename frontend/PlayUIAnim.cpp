/*
 * Schedules PlayAnim at start when playAutomatically is set; each play flips the animation, so a
 * second call reverses the first.
 */
#include "frontend/PlayUIAnim.h"

#include "platform/engine/Reflect.h"
#include "platform/ui/OpenCloseAnimation.h"

void PlayUIAnim::OnStart() {
  if (playAutomatically) Invoke("PlayAnim", delay);
}

void PlayUIAnim::PlayAnim() {
  if (auto* animation = Object().GetComponent<eng::OpenCloseAnimation>()) animation->Toggle();
}

REGISTER_COMPONENT(PlayUIAnim, 0) {
  t.Field("delay", &PlayUIAnim::delay);
  t.Field("playAutomatically", &PlayUIAnim::playAutomatically);
  // OnStart passes this same string to Invoke.
  t.Op("PlayAnim", &PlayUIAnim::PlayAnim);
}
