#pragma once

#include <string>

#include "platform/engine/Application.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/engine/EngineFixture.h"

// An engine on the UI test content (tests/ui/content), with helpers that build widgets in code and
// put fingers on the screen.
class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.reset();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/ui/content"});
  }

  eng::SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    eng::SceneObject* o = engine->CreateObject(name);
    o->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return o;
  }

  // A widget with centred anchors and pivot: `center` and `size` in canvas units.
  eng::SceneObject* MakeWidget(const std::string& name, eng::SceneObject* parent, eng::Vec2 center, eng::Vec2 size) {
    eng::SceneObject* o = engine->CreateObject(name, parent);
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = center;
    rt->sizeDelta = size;
    return o;
  }

  // A widget with a touch-target image and a button that counts its events.
  eng::Button* MakeButton(const std::string& name, eng::SceneObject* parent, eng::Vec2 center, eng::Vec2 size) {
    eng::SceneObject* o = MakeWidget(name, parent, center, size);
    o->AddComponent<eng::Image>();
    return o->AddComponent<eng::Button>();
  }

  void Touch(int finger, eng::Vec2 at, eng::TouchPhase phase) {
    eng::Input::FeedTouch(finger, at, phase);
    Frames(1);
  }
  void Tap(eng::Vec2 at, int finger = 0) {
    Touch(finger, at, eng::TouchPhase::Began);
    Touch(finger, at, eng::TouchPhase::Ended);
  }

  eng::UiEventSystem& Events() { return *engine->GetSystem<eng::UiEventSystem>(); }
};
