/*
 * Turns four screen fractions into the mini-map's pixel box, worked out at each call so it follows
 * a change of screen size.
 */
#include "hud/GUIManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/Reflect.h"

void GUIManager::OnCreate() { offset = 10; }

// On a 1920 x 1080 screen the default fractions give left 1248, top 43.2, width 288 and height
// 270.
GUIManager::ScreenBox GUIManager::ScreenRect() const {
  const auto width = static_cast<float>(eng::Application::ScreenWidth());
  const auto height = static_cast<float>(eng::Application::ScreenHeight());
  return {value1 * width, value2 * height, value3 * width, value4 * height};
}

REGISTER_COMPONENT(GUIManager, 0) {
  t.Field("MiniMapTexture", &GUIManager::MiniMapTexture);
  t.Field("MiniMapMaterial", &GUIManager::MiniMapMaterial);
  t.Field("offset", &GUIManager::offset);
  t.Field("value1", &GUIManager::value1);
  t.Field("value2", &GUIManager::value2);
  t.Field("value3", &GUIManager::value3);
  t.Field("value4", &GUIManager::value4);
  t.Property("screenRect", [](const GUIManager& g) {
    const GUIManager::ScreenBox box = g.ScreenRect();
    return eng::ValueList{box.left, box.top, box.width, box.height};
  });
}
