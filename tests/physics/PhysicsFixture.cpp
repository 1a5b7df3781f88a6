/*
 * Builds the small worlds of the physics tests and records what happens in them. SetUp makes an
 * engine with a step clock, Box and Ball add objects that each carry a ReportLog, and MakeDynamic
 * gives such an object a body. The log stamps its events with the clock's shared step count.
 */
#include "tests/physics/PhysicsFixture.h"

#include "platform/engine/Reflect.h"

// Shared by all engines in the process, so SetUp has to reset it.
int FixedStepClock::steps = 0;

int ReportLog::Count(std::string_view kind) const {
  int n = 0;
  for (const auto& e : events) n += e.kind == kind;
  return n;
}

// The pointer leads into the events vector and holds only until another event is added.
const ReportLog::Event* ReportLog::First(std::string_view kind) const {
  for (const auto& e : events)
    if (e.kind == kind) return &e;
  return nullptr;
}

void SteadyMover::OnFixedUpdate() {
  const eng::Vec3 step = velocity * static_cast<float>(eng::Time::FixedDeltaTime());
  if (useController)
    Object().GetComponent<eng::CharacterController>()->Move(step);
  else
    transform().Translate(step);
}

void PhysicsTest::SetUp() {
  eng::Log::SetConsole(false);
  // Cleared before the engine is built, so messages from its construction count towards this test.
  eng::Log::ClearCapture();
  engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/physics/content"});
  FixedStepClock::steps = 0;
  engine->CreateObject("Clock")->AddComponent<FixedStepClock>();
}

eng::SceneObject* PhysicsTest::Box(const std::string& name, eng::Vec3 position, eng::Vec3 size, bool trigger) {
  eng::SceneObject* o = engine->CreateObject(name);
  o->transform().localPosition = position;
  auto* box = o->AddComponent<eng::BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  o->AddComponent<ReportLog>();
  return o;
}

eng::SceneObject* PhysicsTest::Ball(const std::string& name, eng::Vec3 position, float radius, bool trigger) {
  eng::SceneObject* o = engine->CreateObject(name);
  o->transform().localPosition = position;
  auto* ball = o->AddComponent<eng::SphereCollider>();
  ball->radius = radius;
  ball->isTrigger = trigger;
  o->AddComponent<ReportLog>();
  return o;
}

// Without a Rigidbody the object stays static; the returned body can be adjusted before the next
// step.
eng::Rigidbody* PhysicsTest::MakeDynamic(eng::SceneObject* object, bool gravity) {
  auto* body = object->AddComponent<eng::Rigidbody>();
  body->useGravity = gravity;
  return body;
}

REGISTER_COMPONENT(FixedStepClock, -100) {}
REGISTER_COMPONENT(ReportLog, 0) {}
REGISTER_COMPONENT(SteadyMover, 0) {
  t.Field("velocity", &SteadyMover::velocity);
  t.Field("useController", &SteadyMover::useController);
}
