#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/engine/EngineFixture.h"

// Counts fixed steps; it runs before the physics of each step, so a report carries its step.
class FixedStepClock : public eng::Component {
 public:
  static int steps;
  void OnFixedUpdate() override { ++steps; }
};

// Writes down every physics report its object receives.
class ReportLog : public eng::Component {
 public:
  struct Event {
    std::string kind;  // "enter", "exit", "begin"
    std::string other;
    int step;
    eng::Collider* collider;  // the other one
    eng::Collision collision;
  };
  std::vector<Event> events;

  void OnTriggerEnter(eng::Collider& other) override { Note("enter", other, {}); }
  void OnTriggerExit(eng::Collider& other) override { Note("exit", other, {}); }
  void OnCollisionBegin(eng::Collision& c) override { Note("begin", *c.collider, c); }
  int Count(std::string_view kind) const;
  const Event* First(std::string_view kind) const;

 private:
  void Note(const char* kind, eng::Collider& other, const eng::Collision& c) {
    events.push_back({kind, other.Object().Name(), FixedStepClock::steps, &other, c});
  }
};

// Moves its object at a steady velocity each fixed step, by transform or through its character controller.
class SteadyMover : public eng::Component {
 public:
  eng::Vec3 velocity{0, 0, 0};
  bool useController = false;
  void OnFixedUpdate() override;
};

// An engine on the physics test content, with a step clock.
class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override;

  eng::PhysicsSystem& Physics() { return eng::PhysicsSystem::Of(*engine); }
  // One fixed step per frame.
  void Steps(int n) { Frames(n, 0.02); }

  eng::SceneObject* Box(const std::string& name, eng::Vec3 position, eng::Vec3 size, bool trigger = false);
  eng::SceneObject* Ball(const std::string& name, eng::Vec3 position, float radius, bool trigger = false);
  eng::Rigidbody* MakeDynamic(eng::SceneObject* object, bool gravity = true);
};
