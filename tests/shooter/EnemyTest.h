#pragma once

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/EnemyBrain.h"
#include "platform/shooter/EnemyDamage.h"
#include "platform/shooter/PlayerBody.h"
#include "tests/shooter/ShooterTest.h"

// Writes down the tag of every collider that enters its trigger.
class EnemyZoneProbe : public eng::Component {
 public:
  std::vector<std::string> entered;
  void OnTriggerEnter(eng::Collider& other) override { entered.push_back(other.Object().Tag()); }
};

// A player (body at the feet, weapon rack at the eyes) and enemies made of one torso collider on the
// characters' layer, placed by feet position and the direction they face.
class EnemyTest : public ShooterTest {
 protected:
  void SetUp() override {
    ShooterTest::SetUp();
    eng::Random::Seed(7);
    player = Spawn(R"({"name": "FPS Player", "components": [{"type": "PlayerBody", "hitPoints": 100000, "hitPainSeconds": 0}],
                       "children": [{"name": "FPS Weapons", "position": [0, 1.6, 0], "components": [{"type": "WeaponRack"}]}]})");
    body = player->GetComponent<eng::PlayerBody>();
  }

  // An enemy at `feet` looking along the yaw `facing` (degrees; 0 looks along +z) with extra brain fields.
  eng::EnemyBrain* Enemy(eng::Vec3 feet, float facing, const std::string& brainFields = "") {
    eng::SceneObject* o = Spawn(R"({"name": "Enemy", "components": [
        {"type": "EnemyBrain", "viewDistance": 40, "reactionTime": 0.5, "fireRate": 2, "shotDamage": 1, "shotSound": "audio:shot")" +
                                (brainFields.empty() ? "" : ", " + brainFields) + R"(},
        {"type": "EnemyDamage", "hitPoints": 100}, {"type": "FallingBody"}],
      "children": [{"name": "Torso", "tag": "Flesh", "layer": 13, "position": [0, 1.2, 0],
                    "components": [{"type": "BoxCollider", "size": [0.5, 0.6, 0.3]}]}]})");
    Place(o, feet, facing);
    return o->GetComponent<eng::EnemyBrain>();
  }

  eng::SceneObject* Block(const std::string& name, eng::Vec3 centre, eng::Vec3 size, bool trigger = false) {
    eng::SceneObject* o = Spawn(R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider", "isTrigger": )" +
                                (trigger ? "true" : "false") + R"(, "size": [)" + std::to_string(size.x) + "," +
                                std::to_string(size.y) + "," + std::to_string(size.z) + R"(]}]})");
    o->transform().SetPosition(centre);
    return o;
  }

  static void Place(eng::SceneObject* o, eng::Vec3 feet, float facing) {
    o->transform().SetPosition(feet);
    o->transform().SetRotation(glm::angleAxis(glm::radians(facing), eng::Vec3(0, 1, 0)));
  }

  // One hit on the enemy from the player's eyes.
  void Hit(eng::EnemyBrain* enemy, float damage, float force = 2.75f) {
    const eng::Vec3 from = player->transform().Position() + eng::Vec3(0, 1.6f, 0);
    const eng::Vec3 at = enemy->transform().Position() + eng::Vec3(0, 1.2f, 0);
    enemy->Damage()->ApplyDamage(damage, glm::normalize(at - from), from, nullptr, true, false, nullptr, force);
  }

  eng::SceneObject* player = nullptr;
  eng::PlayerBody* body = nullptr;
};
