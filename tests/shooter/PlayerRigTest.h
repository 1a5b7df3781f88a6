#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/shooter/PlayerInputState.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/store/ProgressStore.h"
#include "tests/shooter/ShooterTest.h"

// The player as the levels build it, cut down: input state and body on "FPS Player" at the origin
// facing +z, the camera 1.6 above its feet, the rack under the camera holding one rifle (3 rounds in
// a magazine of 3, 4 in reserve, 5 rounds a second, 40 damage, a reload of 1 s, zoom to 15 of 60 degrees).
class PlayerRigTest : public ShooterTest {
 protected:
  static constexpr float kEyes = 1.6f;

  void SetUp() override {
    ShooterTest::SetUp();
    eng::ProgressStore::Get().DeleteAll();
    player = Spawn(R"({"name": "FPS Player", "components": [
        {"type": "PlayerBody", "hitPainSeconds": 0}, {"type": "PlayerInputState"},
        {"type": "CharacterController", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8}],
      "children": [{"name": "Main Camera", "position": [0, 1.6, 0], "components": [{"type": "Camera", "fieldOfView": 60}],
        "children": [{"name": "FPS Weapons", "components": [{"type": "WeaponRack", "crosshairColor": "#ffffffff"}],
          "children": [{"name": "Rifle", "components": [{"type": "Weapon", "held": true, "roundsLoaded": 3,
            "reserveRounds": 4, "magazineSize": 3, "damage": 40, "fireRate": 5, "reloadSeconds": 1,
            "zoomFieldOfView": 15, "reticleColor": "#ff0000ff"}]}]}]}]})");
    input = player->GetComponent<eng::PlayerInputState>();
    camera = player->GetComponentInChildren<eng::Camera>();
    rack = player->GetComponentInChildren<eng::WeaponRack>();
    rifle = player->GetComponentInChildren<eng::Weapon>();
  }
  void TearDown() override {
    eng::ProgressStore::Get().DeleteAll();
    ShooterTest::TearDown();
  }

  // A box straight ahead of the eyes at distance `z`.
  eng::SceneObject* Box(const std::string& name, float z, const std::string& tag = "Untagged", int layer = 13,
                        const std::string& extraComponents = "") {
    eng::SceneObject* o = Spawn(R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": )" +
                                std::to_string(layer) + R"(, "components": [{"type": "BoxCollider", "size": [1, 1, 1]})" +
                                extraComponents + "]}");
    o->transform().SetPosition(eng::Vec3(0, kEyes, z));
    return o;
  }
  // A copy of `json` with its root at `position` (a copy's root is placed where it is instantiated).
  eng::SceneObject* SpawnAt(const std::string& json, const eng::Vec3& position) {
    eng::SceneObject* o = Spawn(json);
    o->transform().SetPosition(position);
    return o;
  }
  // Lets the physics see what was placed.
  void Settle() {
    eng::PhysicsSystem::Of(*engine).SyncTransforms();
    Frames(1);
  }

  eng::SceneObject* player = nullptr;
  eng::PlayerInputState* input = nullptr;
  eng::Camera* camera = nullptr;
  eng::WeaponRack* rack = nullptr;
  eng::Weapon* rifle = nullptr;
};
