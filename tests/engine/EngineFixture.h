/*
 * Gives engine tests a fresh engine for each test and moves it on by hand, by a number of frames
 * or by real time. The log capture is emptied before the engine is built, so start-up messages can
 * be counted as well. Recorder adds a trace of component hooks as "label:hook" entries in one
 * journal.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

// An engine on the test fixture content (tests/engine/content), stepped frame by frame.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetConsole(false);
    eng::Log::ClearCapture();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/engine/content"});
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine->Frame(dt);
  }
  void RunFor(double seconds, double dt = 1.0 / 60) {
    // The small margin absorbs rounding in the summed frame times. Without it 0.1 s, which is 6
    // frames, could take a seventh.
    const double end = engine->time().realTime + seconds - 1e-9;
    while (engine->time().realTime < end) engine->Frame(dt);
  }

  std::unique_ptr<eng::Engine> engine;
};

// A component that writes every hook it receives into a shared journal.
class Recorder : public eng::Component {
 public:
  // Shared by all recorders and longer-lived than any engine, so a test that compares it must
  // clear it first.
  static std::vector<std::string>& Journal();
  std::string label = "r";

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) { Journal().push_back(label + ":" + hook); }
};
