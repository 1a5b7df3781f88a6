#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

// Puts the mini-map camera's picture on screen, in a box given as fractions of the screen size
// (left, top, width, height, measured from the top-left corner). The desktop client draws
// `MiniMapTexture` through `MiniMapMaterial` into ScreenRect() in its immediate-mode pass.
class GUIManager : public eng::Component {
 public:
  // A box in screen pixels, from the top-left corner.
  struct ScreenBox {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
  };

  eng::AssetId MiniMapTexture;
  eng::AssetId MiniMapMaterial;
  float offset = 0;
  float value1 = 0.65f;
  float value2 = 0.04f;
  float value3 = 0.15f;
  float value4 = 0.25f;

  void OnCreate() override;

  // The mini-map's box on a screen of the current size.
  ScreenBox ScreenRect() const;
};
