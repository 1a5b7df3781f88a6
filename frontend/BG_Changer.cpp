#include "frontend/BG_Changer.h"

#include "platform/engine/Reflect.h"
#include "platform/ui/SpriteRenderer.h"

eng::Ref<BG_Changer> BG_Changer::instance;

// The latest one wins and nothing keeps it across scenes: each menu scene brings its own background.
void BG_Changer::OnCreate() { instance = this; }

void BG_Changer::ChangeToNormalBG() {
  if (eng::SpriteRenderer* sprite = mainSprite.Get()) sprite->sprite = normalBG;
}

void BG_Changer::ChangeToMainMenuBG() {
  if (eng::SpriteRenderer* sprite = mainSprite.Get()) sprite->sprite = mainMenuBG;
}

REGISTER_COMPONENT(BG_Changer, 0) {
  t.Field("mainSprite", &BG_Changer::mainSprite);
  t.Field("mainMenuBG", &BG_Changer::mainMenuBG);
  t.Field("normalBG", &BG_Changer::normalBG);
  t.Op("ChangeToNormalBG", &BG_Changer::ChangeToNormalBG);
  t.Op("ChangeToMainMenuBG", &BG_Changer::ChangeToMainMenuBG);
}
