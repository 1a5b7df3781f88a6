#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Template.h"
#include "tests/engine/EngineFixture.h"

// Engine tests whose objects are built from small JSON trees by the scene-file loader, so the
// registered field names are tested along with the behaviour.
class ShooterTest : public EngineTest {
 protected:
  static eng::TemplateRef MakeTemplate(const std::string& json) {
    eng::TemplateRef ref;
    ref.asset = std::make_shared<const eng::Template>("Test", "templates/Test.json", nlohmann::json::parse(json));
    return ref;
  }
  eng::SceneObject* Spawn(const std::string& json) { return engine->Instantiate(MakeTemplate(json)); }
};
