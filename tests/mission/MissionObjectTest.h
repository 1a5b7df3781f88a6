#pragma once

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/shooter/HitReceiver.h"
#include "tests/mission/LevelTest.h"

// A level fixture scene with copies of the game's own mission-object templates (content/templates)
// placed in it, visitors that walk into their trigger volumes, and shots fired the way the player's
// gun fires them.
class MissionObjectTest : public LevelTest {
 public:
  static constexpr int kCharactersLayer = 13;

  // A copy of the game's template `name` at `at`.
  eng::SceneObject* Place(const std::string& name, eng::Vec3 at = eng::Vec3(0)) {
    std::ifstream in(std::string(SNIPER_CONTENT_DIR) + "/templates/" + name + ".json");
    EXPECT_TRUE(in) << "no template " << name;
    auto tree = nlohmann::json::parse(in, nullptr, false);
    auto templ = std::make_shared<const eng::Template>(name, "templates/" + name + ".json", std::move(tree));
    eng::SceneObject* copy = engine->Instantiate(eng::TemplateRef{templ, {}}, at, eng::Quat(1, 0, 0, 0));
    EXPECT_NE(copy, nullptr) << name;
    return copy;
  }

  // A small solid box tagged `tag`, out of everyone's way until it is walked somewhere.
  eng::SceneObject* Visitor(const std::string& name, const std::string& tag) {
    eng::SceneObject* visitor = engine->CreateObject(name);
    visitor->SetTag(tag);
    visitor->transform().SetPosition({0, -500, 0});
    visitor->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.4f);
    return visitor;
  }

  // Puts `visitor` at `at` and lets a physics step see it there.
  void WalkTo(eng::SceneObject* visitor, eng::Vec3 at) {
    visitor->transform().SetPosition(at);
    Frames(1, 0.02);
  }

  // The object's zone or target has finished its delayed set-up.
  void LetObjectsSetUp() { RunFor(0.6); }

  // A shot from `from` towards `at` on the characters' layer, handed to every hit receiver of the
  // struck object as the player's gun does. Returns the struck object, or null when the ray missed.
  eng::SceneObject* Shoot(eng::Vec3 from, eng::Vec3 at) {
    eng::PhysicsSystem& physics = eng::PhysicsSystem::Of(*engine);
    physics.SyncTransforms();
    eng::ShotHit shot;
    shot.damage = 50;
    shot.direction = glm::normalize(at - from);
    shot.attackerPosition = from;
    eng::RaycastHit hit;
    if (!physics.Raycast(from, shot.direction, 500, hit, 1u << kCharactersLayer)) return nullptr;
    shot.point = hit.point;
    for (const auto& component : hit.object->Components())
      if (auto* receiver = dynamic_cast<eng::HitReceiver*>(component.get())) receiver->OnShotHit(shot);
    return hit.object;
  }

  static int Errors() {
    int n = 0;
    for (const auto& line : eng::Log::Captured()) n += line.level == eng::LogLevel::Error;
    return n;
  }
};
