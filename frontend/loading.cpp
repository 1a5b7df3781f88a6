#include "frontend/loading.h"

#include "frontend/ElementsAnimation.h"
#include "frontend/MainMenuManager.h"
#include "frontend/PlayUIAnim.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Image.h"

void loading::PlayFade() const {
  if (eng::SceneObject* fade = fadePanel.Get())
    if (auto* anim = fade->GetComponent<PlayUIAnim>()) anim->PlayAnim();
}

void loading::OnCreate() {
  // A level may have left the game paused; the menu's fades run on game time.
  eng::Time::SetTimeScale(1);
  if (MainMenuManager::isLS) {
    PlayFade();
    if (eng::SceneObject* menu = Mainmenu.Get()) menu->SetActive(true);
    if (auto* cover = Object().GetComponent<eng::Image>()) cover->SetEnabled(false);
    Object().SetActive(false);
  } else {
    StartSequence(st());
  }
  PlayFade();
}

eng::Sequence loading::st() {
  PlayFade();
  co_await eng::WaitGame{2};
  eng::SceneObject* menu = Mainmenu.Get();
  if (menu) menu->SetActive(true);
  co_await eng::WaitGame{1};
  menu = Mainmenu.Get();
  if (auto* manager = menu ? menu->GetComponent<MainMenuManager>() : nullptr)
    if (eng::SceneObject* panel = manager->mainMenuPanel.Get())
      if (auto* elements = panel->GetComponent<ElementsAnimation>()) elements->EnableAnimation();
  Object().SetActive(false);
}

// Before everything else of the menu scene, so the time scale is 1 when the others are created.
REGISTER_COMPONENT(loading, -300) {
  t.Field("Mainmenu", &loading::Mainmenu);
  t.Field("fadePanel", &loading::fadePanel);
  t.Op("st", &loading::st);
}
