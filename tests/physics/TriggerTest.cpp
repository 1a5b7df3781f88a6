/*
 * Checks which trigger events a box zone and its visitors receive, and in which physics step. A
 * test builds its objects with the fixture's helpers, advances a fixed number of steps, then reads
 * what the listening components recorded. Visitors that move at 5 m/s cover 0.1 m a step, so for
 * them a number of steps stands for a known place. Other tests cover falling bodies, colliders
 * that leave the world, objects destroyed inside a callback and bodies with two colliders.
 */
#include "platform/engine/Reflect.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

using eng::Vec3;

// Transform and KinematicBody are both pushed by a SteadyMover, the second with a kinematic
// Rigidbody added. DynamicBody gets a velocity instead, and Controller moves through its
// CharacterController.
enum class Motion { Transform, KinematicBody, DynamicBody, Controller };

struct PassCase {
  const char* name;
  Motion motion;
  // Not read for Motion::Controller, whose visitor is not made by Ball.
  bool visitorIsTrigger;
  bool zoneIsTrigger;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class TriggerPassTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// A ball of radius 0.5 crosses a 2 m box along x at 0.1 m per step, from x = -5.05: it first
// overlaps after step 36 (x = -1.45) and is out again after step 66 (x = 1.55).
TEST_P(TriggerPassTest, EntersOnceAndLeavesOnceInTheExactSteps) {
  const PassCase& c = GetParam();
  eng::SceneObject* zone = Box("Zone", Vec3(0), Vec3(2), c.zoneIsTrigger);
  eng::SceneObject* visitor = nullptr;
  // The extra 0.05 m avoids an exact touch: from -5 the ball would stand at x = -1.5 after step
  // 35, right on the edge, and rounding would decide the step.
  const Vec3 start(-5.05f, 0, 0), velocity(5, 0, 0);
  if (c.motion == Motion::Controller) {
    visitor = engine->CreateObject("Visitor");
    visitor->transform().localPosition = start;
    auto* controller = visitor->AddComponent<eng::CharacterController>();
    controller->radius = 0.5f;
    controller->height = 1;  // a ball, to match the others
    visitor->AddComponent<ReportLog>();
  } else {
    visitor = Ball("Visitor", start, 0.5f, c.visitorIsTrigger);
  }
  if (c.motion == Motion::KinematicBody) visitor->AddComponent<eng::Rigidbody>()->isKinematic = true;
  if (c.motion == Motion::DynamicBody) {
    // The ball has to stay at y = 0: under normal gravity the 0.72 s up to step 36 would drop it
    // about 2.5 m, below the zone.
    MakeDynamic(visitor, false)->SetVelocity(velocity);
  } else {
    auto* mover = visitor->AddComponent<SteadyMover>();
    mover->velocity = velocity;
    mover->useController = c.motion == Motion::Controller;
  }

  Steps(100);

  for (auto [listener, other] :
       {std::pair{zone->GetComponent<ReportLog>(), "Visitor"}, std::pair{visitor->GetComponent<ReportLog>(), "Zone"}}) {
    SCOPED_TRACE(other);
    // Fatal checks, since the result of First is dereferenced below and needs an entry to point
    // to.
    ASSERT_EQ(listener->Count("enter"), 1);
    ASSERT_EQ(listener->Count("exit"), 1);
    EXPECT_EQ(listener->Count("begin"), 0);
    EXPECT_EQ(listener->First("enter")->other, other);
    EXPECT_EQ(listener->First("enter")->step, 36);
    EXPECT_EQ(listener->First("exit")->step, 66);
  }
  EXPECT_NEAR(visitor->transform().Position().x, start.x + 10, 1e-3);  // nothing held it up
}

INSTANTIATE_TEST_SUITE_P(Visitors, TriggerPassTest,
                         ::testing::Values(PassCase{"MovedByCode", Motion::Transform, false, true},
                                           PassCase{"KinematicBody", Motion::KinematicBody, false, true},
                                           PassCase{"DynamicBody", Motion::DynamicBody, false, true},
                                           PassCase{"CharacterController", Motion::Controller, false, true},
                                           PassCase{"TriggerOverSolid", Motion::Transform, true, false},
                                           PassCase{"TriggerThroughTrigger", Motion::Transform, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Remembers where its object was before each step and where it was when it entered.
class EntryTracker : public eng::Component {
 public:
  Vec3 before{0}, beforeEnter{0}, atEnter{0};
  int enters = 0;
  // Relies on running before the physics moves the body, so that the value is still the one from
  // the end of the previous step.
  void OnFixedUpdate() override { before = transform().Position(); }
  void OnTriggerEnter(eng::Collider&) override {
    // The comma ties both assignments to the if, so only the first entry is recorded while enters
    // goes on counting.
    if (enters++ == 0) beforeEnter = before, atEnter = transform().Position();
  }
};
REGISTER_COMPONENT(EntryTracker, 0) {}

TEST_F(PhysicsTest, FallingBodyEntersInTheStepItFirstOverlaps) {
  Box("Pool", Vec3(0, 0, 0), Vec3(4, 1, 4), true);  // top at y = 0.5
  // The centre must drop 5.25 m to y = 0.75 to touch, about 1.03 s or 52 steps, so 80 steps go
  // well past the entry.
  eng::SceneObject* ball = Ball("Ball", Vec3(0.3f, 6, 0), 0.25f);
  MakeDynamic(ball);
  auto* tracker = ball->AddComponent<EntryTracker>();
  Steps(80);
  ASSERT_EQ(tracker->enters, 1);
  EXPECT_LT(tracker->atEnter.y - 0.25f, 0.5f);      // overlapping when told
  EXPECT_GT(tracker->beforeEnter.y - 0.25f, 0.5f);  // and not one step before
}

enum class Leave { DisableCollider, DeactivateObject };

class TriggerLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<Leave> {};

// A collider that leaves the world sends no exit; back inside, it enters again.
TEST_P(TriggerLeaveTest, LeavingTheWorldSendsNoExitAndComingBackEntersAgain) {
  eng::SceneObject* zone = Box("Zone", Vec3(0), Vec3(2), true);
  // Inside from the start and never moved, so the enter has to come from the overlap alone.
  eng::SceneObject* visitor = Ball("Visitor", Vec3(0.2f, 0, 0), 0.5f);
  Steps(3);
  auto* zoneEvents = zone->GetComponent<ReportLog>();
  ASSERT_EQ(zoneEvents->Count("enter"), 1);

  auto* collider = visitor->GetComponent<eng::SphereCollider>();
  if (GetParam() == Leave::DisableCollider)
    collider->SetEnabled(false);
  else
    visitor->SetActive(false);
  Steps(3);
  EXPECT_EQ(zoneEvents->Count("exit"), 0);
  EXPECT_EQ(visitor->GetComponent<ReportLog>()->Count("exit"), 0);

  if (GetParam() == Leave::DisableCollider)
    collider->SetEnabled(true);
  else
    visitor->SetActive(true);
  Steps(3);
  EXPECT_EQ(zoneEvents->Count("enter"), 2);
  EXPECT_EQ(zoneEvents->Count("exit"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest, ::testing::Values(Leave::DisableCollider, Leave::DeactivateObject));

// A pick-up: the zone destroys whatever enters it.
class PickUpZone : public eng::Component {
 public:
  // The destruction is asked for inside the callback, while the physics is still reporting this
  // very collider.
  void OnTriggerEnter(eng::Collider& other) override { GetEngine().Destroy(&other.Object()); }
};
REGISTER_COMPONENT(PickUpZone, 0) {}

TEST_F(PhysicsTest, ObjectDestroyedByATriggerLeavesQuietly) {
  eng::SceneObject* zone = Box("Zone", Vec3(0), Vec3(2), true);
  zone->AddComponent<PickUpZone>();
  eng::SceneObject* visitor = Ball("Visitor", Vec3(-3, 0, 0), 0.5f);
  visitor->AddComponent<SteadyMover>()->velocity = Vec3(5, 0, 0);
  eng::ObjectRef ref(visitor);
  Steps(30);
  EXPECT_FALSE(ref.Get());
  EXPECT_EQ(zone->GetComponent<ReportLog>()->Count("enter"), 1);
  EXPECT_EQ(zone->GetComponent<ReportLog>()->Count("exit"), 0);
  eng::RaycastHit hit;
  // The ray passes x = 0, where 30 steps would have brought the ball, and also crosses the zone,
  // so the last argument has to leave triggers out.
  EXPECT_FALSE(Physics().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, hit, eng::PhysicsSystem::kAllLayers, false));
}

TEST_F(PhysicsTest, EachColliderOfARigidBodyEntersOnItsOwn) {
  eng::SceneObject* zone = Box("Zone", Vec3(0), Vec3(2), true);
  eng::SceneObject* cart = engine->CreateObject("Cart");
  cart->transform().localPosition = Vec3(-4, 0, 0);
  auto* front = cart->AddComponent<eng::SphereCollider>();
  front->radius = 0.25f;
  front->center = Vec3(1, 0, 0);
  auto* back = cart->AddComponent<eng::BoxCollider>();
  back->size = Vec3(0.5f);
  back->center = Vec3(-1, 0, 0);
  // The zone's near face is at x = -1: the ball gets in at step 18 (cart at -2.2), the box at step
  // 38 (cart at -0.2).
  MakeDynamic(cart, false)->SetVelocity(Vec3(5, 0, 0));
  // The front ball reaches the zone 2 m before the back box does.
  Steps(24);  // cart at x = -1.6: front ball at -0.6 is in, back box at -2.6 is not
  auto* events = zone->GetComponent<ReportLog>();
  ASSERT_EQ(events->Count("enter"), 1);
  EXPECT_EQ(events->events[0].collider, front);
  Steps(16);  // cart at 0: both in
  ASSERT_EQ(events->Count("enter"), 2);
  EXPECT_EQ(events->events[1].collider, back);
  // The front ball is now centred at x = 1, on the zone's far face, so it still overlaps.
  EXPECT_EQ(events->Count("exit"), 0);
}

}  // namespace
