/*
 * Covers the screen with the fade, changes the popup after one second, then uncovers it. The
 * public methods wrap the popup in a reference and start a sequence, which looks the popup up
 * again after each wait.
 */
#include "frontend/PopupsManager.h"

#include "frontend/ElementsAnimation.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/OpenCloseAnimation.h"

namespace {

ElementsAnimation* ElementsOf(const eng::ObjectRef& popup) {
  eng::SceneObject* o = popup.Get();
  return o ? o->GetComponent<ElementsAnimation>() : nullptr;
}

}  // namespace

void PopupsManager::EnablePopupWithAnimateChild(eng::SceneObject* popup) {
  StartSequence(EnablePopupWithAnimateChildE(eng::ObjectRef(popup)));
}

void PopupsManager::DisablePopupWithAnimateChild(eng::SceneObject* popup) {
  StartSequence(DisablePopupWithAnimateChildE(eng::ObjectRef(popup)));
}

// Flips the fade, so each sequence calls it exactly twice.
void PopupsManager::FadeAnimate() {
  if (eng::SceneObject* o = fade.Get())
    if (auto* animation = o->GetComponent<eng::OpenCloseAnimation>()) animation->Toggle();
}

eng::Sequence PopupsManager::EnablePopupWithAnimateChildE(eng::ObjectRef popup) {
  FadeAnimate();
  co_await eng::WaitGame{1};
  if (eng::SceneObject* o = popup.Get()) o->SetActive(true);
  FadeAnimate();
  // Comes after SetActive, so the parts animate on a popup that is already active.
  if (ElementsAnimation* elements = ElementsOf(popup)) elements->EnableAnimation();
}

eng::Sequence PopupsManager::DisablePopupWithAnimateChildE(eng::ObjectRef popup) {
  FadeAnimate();
  co_await eng::WaitGame{1};
  if (ElementsAnimation* elements = ElementsOf(popup)) {
    elements->ResetAnimation();
    // Gives the reset half a second before the popup is hidden: closing takes 1.5 seconds with
    // animated elements and 1 without.
    co_await eng::WaitGame{0.5};
  }
  if (eng::SceneObject* o = popup.Get()) o->SetActive(false);
  FadeAnimate();
}

REGISTER_COMPONENT(PopupsManager, 0) {
  t.Field("fade", &PopupsManager::fade);
  t.Op("EnablePopupWithAnimateChild", &PopupsManager::EnablePopupWithAnimateChild);
  t.Op("DisablePopupWithAnimateChild", &PopupsManager::DisablePopupWithAnimateChild);
  t.Op("FadeAnimate", &PopupsManager::FadeAnimate);
}
