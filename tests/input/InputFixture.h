#pragma once

#include <string>

#include "tests/engine/EngineFixture.h"

// An engine on tests/input/content, whose input.json names the buttons "Fire1" and "Jump" and the
// axes "Horizontal" and "Mouse X".
class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    eng::Log::SetConsole(false);
    eng::Log::ClearCapture();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/input/content"});
  }
};
