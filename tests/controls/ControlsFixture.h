#pragma once

#include <memory>
#include <string>

#include "controls/InputControl.h"
#include "controls/WeaponControl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/TouchStick.h"
#include "platform/shooter/PlayerBody.h"
#include "tests/engine/EngineFixture.h"

// An engine on the game's own content (so every engine input name is read as the game defines it),
// with a bare "FPS Player" carrying the body and the input state, a movement stick and the weapon
// controls. The first frame has run: every component has started.
class ControlsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.reset();  // one engine at a time
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/../content"});
    eng::SceneObject* player = engine->CreateObject("FPS Player");
    body = player->AddComponent<eng::PlayerBody>();
    input = player->AddComponent<InputControl>();
    stick = engine->CreateObject("Move Stick")->AddComponent<eng::TouchStick>();
    stick->range = 100;
    input->leftStick = eng::Ref<eng::TouchStick>(stick);
    weapons = engine->CreateObject("Weapon Controls")->AddComponent<WeaponControl>();
    Frames(1);
  }

  // Holds the stick at `value` of full deflection.
  void Deflect(eng::Vec2 value) {
    stick->End();
    stick->Begin(kStickCentre);
    stick->Drag(kStickCentre + value * stick->range);
  }

  static constexpr eng::Vec2 kStickCentre{200, 200};
  eng::PlayerBody* body = nullptr;
  InputControl* input = nullptr;
  eng::TouchStick* stick = nullptr;
  WeaponControl* weapons = nullptr;
};
