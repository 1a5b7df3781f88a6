#pragma once

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/engine/EngineFixture.h"

// An engine on tests/audio/content: clips "shot" (0.5 s), "music" (2 s) and "click" (0.1 s); scenes
// "Street" (a listener, a looping radio 4 units away, a door) and "Quiet" (empty).
class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    eng::Log::SetConsole(false);
    eng::Log::ClearCapture();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/audio/content"});
    audio = engine->GetSystem<eng::AudioSystem>();
    ASSERT_NE(audio, nullptr);
  }

  eng::AudioSource* Source(const std::string& name, const std::string& clip, eng::Vec3 position = eng::Vec3(0)) {
    eng::SceneObject* o = engine->CreateObject(name);
    o->transform().SetPosition(position);
    auto* s = o->AddComponent<eng::AudioSource>();
    s->playOnAwake = false;
    s->clip = {"audio", clip};
    return s;
  }

  eng::AudioListener* Listener(eng::Vec3 position = eng::Vec3(0)) {
    eng::SceneObject* o = engine->CreateObject("Ears");
    o->transform().SetPosition(position);
    return o->AddComponent<eng::AudioListener>();
  }

  eng::AudioSystem* audio = nullptr;
};
