#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

namespace eng {
class SpriteRenderer;
}

// Switches the menu background between the main menu picture and the one of the other screens.
class BG_Changer : public eng::Component {
 public:
  // The last one created; the menu reaches the background through it.
  static eng::Ref<BG_Changer> instance;

  eng::Ref<eng::SpriteRenderer> mainSprite;
  eng::AssetId mainMenuBG;
  eng::AssetId normalBG;

  void OnCreate() override;

  void ChangeToNormalBG();
  void ChangeToMainMenuBG();
};
