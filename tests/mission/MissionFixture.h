#pragma once

#include <memory>
#include <string>

#include "platform/store/ProgressStore.h"
#include "tests/engine/EngineFixture.h"

// An engine on the mission fixture content (tests/mission/content) with a fresh in-memory store.
class MissionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.reset();  // one engine at a time: the fixture's own goes before ours is made
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/mission/content"});
    eng::ProgressStore::SetCurrent(&store);
  }
  void TearDown() override {
    EngineTest::TearDown();
    eng::ProgressStore::SetCurrent(nullptr);
  }

  int CountNamed(const std::string& name) const {
    int n = 0;
    for (const auto& o : engine->Objects()) n += o->Name() == name && !o->IsDestroyRequested();
    return n;
  }

  eng::ProgressStore store;
};
