#pragma once

#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "mission/LocationDamage.h"
#include "mission/SoldierDamage.h"
#include "platform/engine/Random.h"
#include "platform/shooter/EnemyBrain.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/shooter/ShotHit.h"
#include "tests/mission/LevelTest.h"

// Level 4 of the mission rig with enemies copied from the game's own templates (content/templates),
// harmless to the player (their shots never hit) unless a test says otherwise.
class SoldierTest : public LevelTest {
 public:
  // The tree of a template file of the game's content.
  static nlohmann::json ContentTemplate(const std::string& name) {
    std::ifstream file(std::string(SNIPER_CONTENT_DIR) + "/templates/" + name + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str());
  }

 protected:
  void SetUp() override {
    LevelTest::SetUp();
    eng::Random::Seed(11);
    StartLevel(4);
    player = &On<eng::PlayerBody>("FPS Player");
  }

  // A copy of the template `name` with its feet at `feet`, looking along the yaw `facing` (degrees;
  // 0 looks along +z); `adjust` may change the template before it is copied.
  eng::SceneObject* Soldier(eng::Vec3 feet, float facing, const std::function<void(nlohmann::json&)>& adjust = {},
                            const std::string& name = "Enemy Soldier") {
    nlohmann::json tree = ContentTemplate(name);
    for (auto& component : tree["components"])
      if (component["type"] == "EnemyBrain") component["accuracy"] = component["farAccuracy"] = 0;
    if (adjust) adjust(tree);
    eng::TemplateRef ref;
    ref.asset = std::make_shared<const eng::Template>(name, "templates/" + name + ".json", tree);
    return engine->Instantiate(ref, feet, glm::angleAxis(glm::radians(facing), eng::Vec3(0, 1, 0)));
  }

  // An object made from a JSON tree, placed at `position`.
  eng::SceneObject* Spawn(const std::string& json, eng::Vec3 position) {
    eng::TemplateRef ref;
    ref.asset = std::make_shared<const eng::Template>("Test", "templates/Test.json", nlohmann::json::parse(json));
    return engine->Instantiate(ref, position, eng::Quat(1, 0, 0, 0));
  }

  static LocationDamage* Part(eng::SceneObject* soldier, const std::string& part) {
    return soldier->transform().Find(part)->Object().GetComponent<LocationDamage>();
  }
  static SoldierDamage* Damage(eng::SceneObject* soldier) { return soldier->GetComponent<SoldierDamage>(); }

  // The player's shot from `from` striking `part`, as the kit's weapon hands it over.
  static void Shoot(LocationDamage* part, float damage, eng::Vec3 from) {
    eng::ShotHit hit;
    hit.damage = damage;
    hit.attackerPosition = from;
    hit.point = part->transform().Position();
    hit.direction = glm::normalize(hit.point - from);
    part->OnShotHit(hit);
  }

  eng::PlayerBody* player = nullptr;
};
